#include "engine/net/NetSystem.h"

#include "engine/core/Log.h"

namespace rf {

RF_ENGINE_SYSTEM(NetSystem);

namespace {
constexpr const char* kNoEngineText = "no engine is running, so no web request can be made";
constexpr const char* kShutDownText = "the web layer has shut down";
}  // namespace

void NetSystem::OnStartup(Engine& engine) {
    requests_ = std::make_unique<WebRequests>(engine.DataDir());
}

void NetSystem::OnFrameBegin() {
    CancelOrphans();
    requests_->Poll();
}

// Destroys are carried out late in the frame: cancel their requests before the next poll.
void NetSystem::OnFrameEnd() {
    CancelOrphans();
}

void NetSystem::OnShutdown() {
    owned_.clear();
    requests_.reset();
}

WebCallback NetSystem::Guard(WebCallback onDone, const Ref<Component>& owner) const {
    if (!onDone || !owner) return onDone;
    // An owner destroyed by an earlier callback of the same poll must not get its own.
    return [owner, onDone = std::move(onDone)](const WebResponse& response) {
        if (owner) onDone(response);
    };
}

void NetSystem::Track(const WebRequestHandle& handle, const Ref<Component>& owner) {
    if (owner && !handle.IsDone()) owned_.push_back({owner, handle});
}

WebRequestHandle NetSystem::Send(WebRequest request, WebCallback onDone, Ref<Component> owner) {
    if (!requests_) return WebRequestHandle::Refused(kShutDownText);
    WebRequestHandle handle = requests_->Send(std::move(request), Guard(std::move(onDone), owner));
    Track(handle, owner);
    return handle;
}

WebRequestHandle NetSystem::Download(WebRequest request, std::string_view fileName,
                                     WebCallback onDone, Ref<Component> owner,
                                     DownloadOptions options) {
    if (!requests_) return WebRequestHandle::Refused(kShutDownText);
    WebRequestHandle handle =
        requests_->Download(std::move(request), fileName, Guard(std::move(onDone), owner), options);
    Track(handle, owner);
    return handle;
}

WebRequestHandle NetSystem::DownloadTo(WebRequest request, const std::filesystem::path& path,
                                       WebCallback onDone, Ref<Component> owner,
                                       DownloadOptions options) {
    if (!requests_) return WebRequestHandle::Refused(kShutDownText);
    WebRequestHandle handle =
        requests_->DownloadTo(std::move(request), path, Guard(std::move(onDone), owner), options);
    Track(handle, owner);
    return handle;
}

WebRequestHandle NetSystem::Stream(WebRequest request, std::shared_ptr<WebBodySink> sink,
                                   WebCallback onDone, Ref<Component> owner) {
    if (!requests_) return WebRequestHandle::Refused(kShutDownText);
    WebRequestHandle handle =
        requests_->Stream(std::move(request), std::move(sink), Guard(std::move(onDone), owner));
    Track(handle, owner);
    return handle;
}

void NetSystem::CancelOrphans() {
    std::erase_if(owned_, [](Owned& o) {
        if (o.handle.IsDone()) return true;
        if (o.owner) return false;
        o.handle.Cancel();
        return true;
    });
}

namespace {

NetSystem* System() {
    Engine* engine = Engine::TryGet();
    return engine ? engine->GetSystem<NetSystem>() : nullptr;
}

// With no engine there is no frame to deliver a callback in, so it runs at once.
WebRequestHandle Refused(WebCallback onDone) {
    Log::Error("Web request: {0}", kNoEngineText);
    WebRequestHandle handle = WebRequestHandle::Refused(kNoEngineText);
    if (onDone) onDone(handle.Response());
    return handle;
}

}  // namespace

WebRequestHandle Web::Send(WebRequest request, WebCallback onDone, Ref<Component> owner) {
    if (NetSystem* net = System()) return net->Send(std::move(request), std::move(onDone), owner);
    return Refused(std::move(onDone));
}

WebRequestHandle Web::Download(WebRequest request, std::string_view fileName, WebCallback onDone,
                               Ref<Component> owner, DownloadOptions options) {
    if (NetSystem* net = System())
        return net->Download(std::move(request), fileName, std::move(onDone), owner, options);
    return Refused(std::move(onDone));
}

WebRequestHandle Web::DownloadTo(WebRequest request, const std::filesystem::path& path,
                                 WebCallback onDone, Ref<Component> owner,
                                 DownloadOptions options) {
    if (NetSystem* net = System())
        return net->DownloadTo(std::move(request), path, std::move(onDone), owner, options);
    return Refused(std::move(onDone));
}

WebRequestHandle Web::Stream(WebRequest request, std::shared_ptr<WebBodySink> sink,
                             WebCallback onDone, Ref<Component> owner) {
    if (NetSystem* net = System())
        return net->Stream(std::move(request), std::move(sink), std::move(onDone), owner);
    return Refused(std::move(onDone));
}

WaitForWebRequest::WaitForWebRequest(WebRequestHandle request)
    : WaitUntil([request] { return request.IsDone(); }), handle(std::move(request)) {}

}  // namespace rf
