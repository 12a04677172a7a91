#pragma once
// The engine's web service: requests carried out on the web layer's worker thread, their ends
// handed out at the start of every frame; owned by components, awaitable from routines.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/routine/Routine.h"
#include "engine/net/WebRequests.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rf {

/// Hands out the ends of the engine's web requests once per frame (at frame begin) and cancels
/// the requests of components that were destroyed, before their callbacks could run.
class NetSystem : public EngineSystem {
public:
    void OnStartup(Engine& engine) override;
    void OnFrameBegin() override;
    void OnFrameEnd() override;
    void OnShutdown() override;

    /// Starts a request; when owner is given, it is cancelled once the owner is destroyed.
    WebRequestHandle Send(WebRequest request, WebCallback onDone = {}, Ref<Component> owner = {});
    /// Starts a download into a name inside the data folder; owned as Send.
    WebRequestHandle Download(WebRequest request, std::string_view fileName,
                              WebCallback onDone = {}, Ref<Component> owner = {},
                              DownloadOptions options = {});
    /// Starts a download into an absolute path in the data or cache folder; owned as Send.
    WebRequestHandle DownloadTo(WebRequest request, const std::filesystem::path& path,
                                WebCallback onDone = {}, Ref<Component> owner = {},
                                DownloadOptions options = {});
    /// Starts a request whose body goes to a sink as it arrives; owned as Send.
    WebRequestHandle Stream(WebRequest request, std::shared_ptr<WebBodySink> sink,
                            WebCallback onDone = {}, Ref<Component> owner = {});
    /// The poller itself.
    WebRequests& Requests() { return *requests_; }

private:
    struct Owned {
        Ref<Component> owner;
        WebRequestHandle handle;
    };
    WebCallback Guard(WebCallback onDone, const Ref<Component>& owner) const;
    void Track(const WebRequestHandle& handle, const Ref<Component>& owner);
    void CancelOrphans();

    std::unique_ptr<WebRequests> requests_;
    std::vector<Owned> owned_;
};

/// Web requests of the running engine, for game code.
class Web {
public:
    /// Starts a request (see NetSystem::Send). Without an engine it is refused at once and
    /// the callback runs inside this call.
    static WebRequestHandle Send(WebRequest request, WebCallback onDone = {},
                                 Ref<Component> owner = {});
    /// Starts a download into the data folder (see NetSystem::Download).
    static WebRequestHandle Download(WebRequest request, std::string_view fileName,
                                     WebCallback onDone = {}, Ref<Component> owner = {},
                                     DownloadOptions options = {});
    /// Starts a download into an absolute path (see NetSystem::DownloadTo).
    static WebRequestHandle DownloadTo(WebRequest request, const std::filesystem::path& path,
                                       WebCallback onDone = {}, Ref<Component> owner = {},
                                       DownloadOptions options = {});
    /// Starts a request into a body sink (see NetSystem::Stream).
    static WebRequestHandle Stream(WebRequest request, std::shared_ptr<WebBodySink> sink,
                                   WebCallback onDone = {}, Ref<Component> owner = {});
};

/// Suspends a routine until a request ends; the co_await gives its response.
struct WaitForWebRequest : WaitUntil {
    explicit WaitForWebRequest(WebRequestHandle request);
    WebResponse await_resume() const { return handle.Response(); }
    WebRequestHandle handle;
};

/// Lets a routine write `WebResponse r = co_await Web::Send(...)`.
inline WaitForWebRequest operator co_await(WebRequestHandle request) {
    return WaitForWebRequest(std::move(request));
}

}  // namespace rf
