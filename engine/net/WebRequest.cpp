/*
 * Builds requests as plain values and reads headers and text out of a response. The factories only
 * fill fields, so a malformed address or header passes here and is judged when the request is
 * started. PostForm ends in Post, while Text asks Charset, which asks Header, so decoding follows
 * the first Content-Type of the answer.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Ascii.h"
#include "engine/core/UrlEscape.h"
#include "engine/net/TextDecoding.h"

namespace rf {
WebRequest WebRequest::Get(std::string url) {
    WebRequest request;
    request.url = std::move(url);
    return request;
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string_view contentType) {
    WebRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", std::string(contentType));
    return request;
}

WebRequest WebRequest::PostForm(std::string url, const WebFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each field adds at least its '=', so the body is empty only before the first one: a=1
        // and an empty b give "a=1&b=".
        if (!body.empty()) body += '&';
        body += UrlEscape(name);
        body += '=';
        body += UrlEscape(value);
    }
    return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

WebRequest& WebRequest::Header(std::string name, std::string value) {
    // Appends without replacing, so a Content-Type added after Post stands second beside the
    // first.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string WebResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (AsciiEqualsNoCase(key, name)) return value;
    return {};
}

std::string WebResponse::Charset() const {
    return CharsetOfContentType(Header("Content-Type"));
}

std::string WebResponse::Text() const {
    return DecodeToUtf8(body, Charset());
}

const char* WebErrorName(WebError error) {
    switch (error) {
        case WebError::None:
            return "None";
        case WebError::InvalidRequest:
            return "InvalidRequest";
        case WebError::CannotConnect:
            return "CannotConnect";
        case WebError::Timeout:
            return "Timeout";
        case WebError::ConnectionLost:
            return "ConnectionLost";
        case WebError::BodyTooLarge:
            return "BodyTooLarge";
        case WebError::HttpStatus:
            return "HttpStatus";
        case WebError::File:
            return "File";
        case WebError::Cancelled:
            return "Cancelled";
        case WebError::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Other";
}

}  // namespace rf
