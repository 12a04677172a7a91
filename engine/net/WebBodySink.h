#pragma once
// A receiver of a response body as it arrives, for callers that store it their own way.

#include <cstddef>
#include <cstdint>
#include <string>

namespace rf {

/// What the web layer tells a sink before the first byte of a successful answer's body.
struct WebBodyStart {
    long status = 0;           ///< The answer's status (200, 206, ...).
    std::int64_t keep = 0;     ///< Bytes of the sink's earlier content this body continues;
                               ///< 0: the body starts at its first byte and earlier content goes.
    std::int64_t length = -1;  ///< Bytes still to come for the whole resource (for a resume,
                               ///< those after keep); -1 when unknown.
    /// The resource's validator (its strong ETag, else its Last-Modified date), which a sink
    /// that resumes keeps with its content; empty when the answer has none.
    std::string validator;
};

/// Receives the body of a 2xx answer, on the web layer's worker thread, in this order:
/// BeginContent once, ReceiveContentLength once when the length is known, ReceiveData for every
/// chunk, and CompleteContent once the whole body has arrived (for a resume, once the content
/// holds the whole resource). Error answers (4xx, 5xx) never reach it: their body stays in the
/// response. A resume is the web layer's decision: it asks for the tail after ResumeFrom bytes
/// only with the validator of those bytes (sent as If-Range), and it continues only on a 206
/// whose Content-Range starts there; any other answer comes with keep = 0, and a 206 that does
/// not fit is asked again without a range.
class WebBodySink {
public:
    virtual ~WebBodySink() = default;

    /// Bytes the sink already holds from an earlier attempt, to ask the server to skip; 0: none.
    virtual std::int64_t ResumeFrom() const { return 0; }
    /// The validator kept with those bytes (see WebBodyStart); without one they are not resumed.
    virtual std::string ResumeValidator() const { return {}; }
    /// The body starts; false stops the transfer.
    virtual bool BeginContent(const WebBodyStart& start) = 0;
    /// The length of this body, when the answer announces it (as WebBodyStart::length).
    virtual void ReceiveContentLength(std::int64_t length) = 0;
    /// One chunk, valid only during the call; false stops the transfer.
    virtual bool ReceiveData(const std::uint8_t* data, std::size_t length) = 0;
    /// The whole body has arrived.
    virtual void CompleteContent() = 0;
};

}  // namespace rf
