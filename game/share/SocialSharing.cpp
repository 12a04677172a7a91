/*
 * Runs one share at a time, from image to completion message. A screenshot request waits for the
 * end of the frame and encodes on a worker, while a given image is encoded and written within the
 * call. Both paths then raise OnAndroidScreenshotSaved, start the platform share through
 * NativeShare and, after a delay, message the persistent helper object. The routine held in share_
 * is the busy mark, and tmpCurrentShareText carries the text to NativeShare, so Refuse has to be
 * asked before either is changed.
 */
#include "game/share/SocialSharing.h"

#include <chrono>
#include <future>
#include <string_view>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/scene/FieldTraits.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/AtomicFile.h"
#include "game/share/TextureHelper.h"

namespace ringfall {

RF_COMPONENT(SocialSharing) {}
RF_COMPONENT(IOSPhotoGalleryHandler) {}

namespace {

constexpr const char* kBusyText = "SocialSharing: a share is already running; request refused";

// Encodes rows and writes them through a temporary file and a rename.
rf::FileWriteResult WritePng(const std::string& path, int width, int height, int channels,
                             std::span<const std::uint8_t> rows) {
    std::vector<std::uint8_t> png = rf::EncodePng(width, height, channels, rows);
    // An empty result is the encoder's sign of failure; returning here keeps an empty file from
    // replacing the previous one.
    if (png.empty()) return rf::Fail("the image could not be encoded as PNG");
    return rf::WriteFileAtomic(
        path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace

std::string SocialSharing::SharePath() {
    return rf::DataFolder::Resolve(kShareFileName).ValueOr({}).path.string();
}

bool SocialSharing::Refuse() const {
    if (!Busy()) return false;
    rf::Log::Warning(kBusyText);
    return true;
}

bool SocialSharing::ShareScreenshot(const std::string& shareText) {
    if (Refuse()) return false;
    tmpCurrentShareText = shareText;
    share_ = StartRoutine(CreateScreenshot());
    return true;
}

bool SocialSharing::ShareTexture2D(const std::string& shareText, const rf::Image& texture2D) {
    if (Refuse()) return false;
    if (!texture2D.Valid()) {
        rf::Log::Error("SocialSharing: the image to share is empty");
        return false;
    }
    tmpCurrentShareText = shareText;
    const std::string path = SharePath();
    rf::FileWriteResult written =
        WritePng(path, texture2D.width, texture2D.height, 4, texture2D.pixels);
    if (!written) {
        rf::Log::Error("SocialSharing: {0} could not be written: {1}", path, written.Error());
        return false;
    }
    OnAndroidScreenshotSaved.Invoke(path);
    if (!SocialSharing_OnAndroidScreenshotSaved(path)) return false;
    // The share has already started by now; only the delay and the message run as a routine, and
    // holding it in share_ keeps Busy() true until the message is sent.
    share_ = StartRoutine(AwaitCompletion());
    return true;
}

rf::Routine SocialSharing::CreateScreenshot() {
    co_await rf::EndOfFrame{};
    // Main thread: read the frame and hand the rows to a worker; the encoding and the write run
    // there, and later frames only look whether it is done.
    auto frame = std::make_shared<rf::CapturedFrame>();
    if (!TextureHelper::CaptureFrame(*frame)) {
        rf::Log::Error("SocialSharing: the screen could not be captured");
        co_return;
    }
    const std::string path = SharePath();
    // The worker owns a shared pointer to the frame and its own copy of the path, so it does not
    // depend on this routine's locals. If the routine were destroyed during the wait, the future's
    // destructor would block until the worker is done, as futures from std::async do.
    std::future<rf::FileWriteResult> written = std::async(std::launch::async, [frame, path] {
        return WritePng(path, frame->width, frame->height, 3, frame->rgb);
    });
    // A zero-second wait_for only polls, so frames go on while the worker runs, and get() below
    // returns at once because the result is ready.
    co_await rf::WaitUntil([&written] {
        return written.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    rf::FileWriteResult result = written.get();
    if (!result) {
        rf::Log::Error("SocialSharing: {0} could not be written: {1}", path, result.Error());
        co_return;
    }
    OnAndroidScreenshotSaved.Invoke(path);
    if (!SocialSharing_OnAndroidScreenshotSaved(path)) co_return;
    // Awaiting here, rather than starting a second routine, keeps share_ running through the
    // delay, so no new request can overwrite the text or the file meanwhile.
    co_await AwaitCompletion();
}

rf::Routine SocialSharing::AwaitCompletion() {
    co_await rf::WaitForSeconds(kCompletionDelay);
    SendAndroidSharedMessage();
}

bool SocialSharing::SocialSharing_OnAndroidScreenshotSaved(const std::string& pathToImage) {
    return NativeShare(tmpCurrentShareText, pathToImage);
}

bool SocialSharing::IOSPhotoGalleryHandler_OnImageFinishedSaving(const std::string& pathToImage) {
    return NativeShare(tmpCurrentShareText, pathToImage);
}

bool SocialSharing::NativeShare(const std::string& text, const std::string& pathToImage) {
    rf::NativeCall started = rf::PlatformSystem::Get().Android().ShareImage(text, pathToImage);
    // The desktop's Unsupported answer was logged by the bridge; a real failure is an error.
    if (started.status == rf::NativeStatus::Failed)
        rf::Log::Error("SocialSharing: the share could not start: {0}", started.error);
    // Any status other than success ends the share without a completion message, the desktop's
    // Unsupported included.
    return started.Ok();
}

void SocialSharing::SendAndroidSharedMessage() {
    rf::GameObject* target = rf::GameObject::Find(kCompletionObject);
    if (target == nullptr) return;
    rf::JsonObject result;
    // This has to be a JSON boolean, because OnAndroidShareCompletion rejects a message without
    // one.
    result.value["completed"] = true;
    result.value["activityType"] = kAndroidActivityType;
    // Zero means that nothing on the object took the operation; the name must match the one
    // RateShareHelper registers for its method.
    if (target->SendMessage(kAndroidCompletion, result) == 0)
        rf::Log::Error("SocialSharing: no operation {0} on '{1}'", kAndroidCompletion,
                       kCompletionObject);
}

}  // namespace ringfall
