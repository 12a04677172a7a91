#pragma once
// What a web request asks for and what comes back.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rf {

/// Name-value pairs: request and response headers, form fields.
using WebFields = std::vector<std::pair<std::string, std::string>>;

/// Why a request did not succeed.
enum class WebError {
    None,            ///< Succeeded: a 1xx-3xx status and the whole body.
    InvalidRequest,  ///< Refused before sending: bad URL, scheme, method, header or file name.
    CannotConnect,   ///< No connection could be made (refused, unreachable, TLS failure).
    Timeout,         ///< The connect or total time limit ran out, or the speed floor was missed.
    ConnectionLost,  ///< The connection broke off or the answer was cut short.
    BodyTooLarge,    ///< The body grew past the size cap.
    HttpStatus,      ///< The server answered with a 4xx or 5xx status (the body is kept).
    File,            ///< The download file could not be written.
    Cancelled,       ///< Cancelled by its owner.
    Other,           ///< Any other transfer failure; see the error text.
};

/// Limits of a request. The defaults are safe; a caller may tighten them (or widen the time
/// limits for large downloads). Zero durations mean no limit.
struct WebLimits {
    std::chrono::milliseconds connectTimeout{10'000};  ///< Time allowed to connect.
    std::chrono::milliseconds totalTimeout{30'000};    ///< Time allowed for the whole transfer.
    /// A transfer slower than minBytesPerSecond on average for this long ends (Timeout).
    std::chrono::seconds stallTimeout{20};
    /// The speed floor over stallTimeout; the default 1 ends only a transfer that stalls.
    std::int64_t minBytesPerSecond = 1;
    std::int64_t maxBodyBytes =
        16 << 20;            ///< Size cap of the body (of the whole file for a download).
    int maxRedirects = 5;    ///< Redirects followed; 0 follows none.
    bool httpsOnly = false;  ///< Refuse plain http, also as a redirect target.
};

/// One request: method, address, headers, body and limits.
struct WebRequest {
    std::string method = "GET";  ///< "GET" or "POST".
    std::string url;             ///< An http:// or https:// address.
    WebFields headers;           ///< Extra request headers.
    std::string body;            ///< The POST body, sent as it is.
    WebLimits limits;            ///< Time and size limits.

    /// A GET request.
    static WebRequest Get(std::string url);
    /// A POST of a raw body with its content type.
    static WebRequest Post(std::string url, std::string body, std::string_view contentType);
    /// A POST of form fields, URL-encoded.
    static WebRequest PostForm(std::string url, const WebFields& fields);
    /// Adds a header; returns the request for chaining.
    WebRequest& Header(std::string name, std::string value);
};

/// The outcome of a request.
struct WebResponse {
    WebError error = WebError::None;  ///< Why it failed; None on success.
    std::string errorText;            ///< A readable reason; empty on success.
    long status = 0;                  ///< The HTTP status of the last answer; 0 without one.
    WebFields headers;                ///< Headers of the last answer, in order.
    std::vector<std::uint8_t> body;   ///< The body bytes (empty for a download that succeeded).
    std::filesystem::path file;       ///< For a download: the finished file.

    /// True when the request succeeded.
    bool Succeeded() const { return error == WebError::None; }
    /// The first header of that name (case-insensitive); empty when absent.
    std::string Header(std::string_view name) const;
    /// The charset the Content-Type header declares, lower-cased; empty when none.
    std::string Charset() const;
    /// The body as UTF-8 text, decoded from the declared charset (UTF-8 when none).
    std::string Text() const;
};

/// Short name of an error kind, for logs and tests.
const char* WebErrorName(WebError error);

}  // namespace rf
