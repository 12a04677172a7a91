#include "engine/net/WebRequest.h"

#include "engine/net/TextDecoding.h"

#include <strings.h>

namespace rf {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendFormEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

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
        if (!body.empty()) body += '&';
        AppendFormEncoded(body, name);
        body += '=';
        AppendFormEncoded(body, value);
    }
    return Post(std::move(url), std::move(body), "application/x-www-form-urlencoded");
}

WebRequest& WebRequest::Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string WebResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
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
    return "Other";
}

}  // namespace rf
