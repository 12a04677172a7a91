#include "game/native/files/WWWDownloader.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"

namespace ringfall {

RF_COMPONENT(WWWDownloader) {}

WWWDownloader& WWWDownloader::StartDownloadFile(const std::string& url,
                                                const std::string& destLocalFilePath,
                                                Callback callback) {
    return StartDownloadFile(url, destLocalFilePath, std::move(callback), {});
}

WWWDownloader& WWWDownloader::StartDownloadFile(const std::string& url,
                                                const std::string& destLocalFilePath,
                                                Callback callback,
                                                std::function<void()> abandoned) {
    rf::GameObject& object = rf::GameObject::Create(kObjectName);
    WWWDownloader& downloader = object.AddComponent<WWWDownloader>();
    downloader.abandoned_ = std::move(abandoned);
    downloader.StartRoutine(downloader.DownloadToFile(url, destLocalFilePath, std::move(callback)));
    rf::DontDestroyOnLoad(object);
    return downloader;
}

rf::Routine WWWDownloader::DownloadToFile(std::string url, std::string destLocalFilePath,
                                          Callback callback) {
    rf::WebRequest request = rf::WebRequest::Get(std::move(url));
    // A file may be large and slow: no cap on the whole time, a stall still ends it.
    request.limits.totalTimeout = std::chrono::milliseconds(0);
    request.limits.minBytesPerSecond = kMinBytesPerSecond;
    request.limits.maxBodyBytes = kMaxFileBytes;
    rf::DownloadOptions options;
    options.inPlace = true;
    // A downloaded file can be fetched again: it is not flushed to disk inside a frame.
    options.durable = false;
    request_ = rf::Web::DownloadTo(std::move(request), destLocalFilePath, {},
                                   rf::Ref<rf::Component>(this), options);
    // The report never comes inside the start call, even for a request refused at once.
    co_await rf::NextFrame{};
    rf::WebResponse response = co_await request_;
    ended_ = true;
    if (!response.Succeeded())
        rf::Log::Warning("[WWWDownloader] {0}: {1}", rf::WebErrorName(response.error),
                         response.errorText);
    if (callback) {
        try {
            callback(response.Succeeded(), *this);
        } catch (const std::exception& e) {
            rf::Log::Exception(kCallbackBoundary, e);
        } catch (...) {
            rf::Log::ExceptionUnknown(kCallbackBoundary);
        }
    }
    rf::Destroy(&GetGameObject());
}

void WWWDownloader::OnDisable() {
    // A deactivated object's routine has ended as a destroyed one's has.
    if (!GetGameObject().ActiveInHierarchy()) Abandon();
}

void WWWDownloader::OnDestroy() {
    Abandon();
}

void WWWDownloader::Abandon() {
    if (ended_) return;
    ended_ = true;
    request_.Cancel();  // nothing more reaches the file once this returns
    if (!abandoned_) return;
    // Reported after the destroys of this frame, not from inside them.
    auto report = std::move(abandoned_);
    if (rf::Engine* engine = rf::Engine::TryGet()) engine->QueueSceneWork(std::move(report));
}

}  // namespace ringfall
