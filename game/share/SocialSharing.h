#pragma once
// Shares a screenshot or a given image through the Android send activity, then reports the end
// of the share to the rate-us and share service by a message to its object.

#include <string>

#include "engine/core/Core.h"
#include "engine/core/Event.h"
#include "engine/core/Image.h"

namespace ringfall {

/// The share component on the persistent "RateShareHelper" object. One share runs at a time,
/// from the request to its completion message: a request made meanwhile is refused with a
/// warning, so each share sends its own text with its own image.
class SocialSharing : public rf::Component {
public:
    /// The shared file in the data folder; every share writes it anew.
    static constexpr const char* kShareFileName = "social_sharing_tmp.png";
    /// The object that receives the completion message.
    static constexpr const char* kCompletionObject = "RateShareHelper";
    /// The completion message's operation.
    static constexpr const char* kAndroidCompletion = "OnAndroidShareCompletion";
    /// The completion map's "activityType" on Android.
    static constexpr const char* kAndroidActivityType = "android";
    /// Seconds of game time from the started activity to the completion message.
    static constexpr float kCompletionDelay = 1.f;

    /// Share text of the request in progress.
    std::string tmpCurrentShareText;
    /// Raised with the saved file's path when the image has been written.
    rf::Event<std::string> OnAndroidScreenshotSaved;

    /// Captures the screen at the end of this frame, encodes it off the main thread, writes the
    /// file and starts the share. False (nothing starts) while another share runs.
    bool ShareScreenshot(const std::string& shareText);
    /// Writes the given image now and starts the share in this frame. False (nothing starts)
    /// while another share runs or when the image is empty.
    bool ShareTexture2D(const std::string& shareText, const rf::Image& texture2D);
    /// True from a request until its completion message, or until it failed.
    bool Busy() const { return share_.Running(); }
    /// The shared file's path in the data folder.
    static std::string SharePath();

private:
    rf::Routine CreateScreenshot();
    rf::Routine AwaitCompletion();
    bool SocialSharing_OnAndroidScreenshotSaved(const std::string& pathToImage);
    bool IOSPhotoGalleryHandler_OnImageFinishedSaving(const std::string& pathToImage);
    bool NativeShare(const std::string& text, const std::string& pathToImage);
    void SendAndroidSharedMessage();
    bool Refuse() const;

    rf::RoutineHandle share_;
};

/// The iOS photo-gallery side of a share; empty in this build.
class IOSPhotoGalleryHandler : public rf::Component {};

/// The iOS share bridge; empty in this build (an iOS share answers "OnIOSShareCompletion").
class GeneralSharingiOSBridge {};

}  // namespace ringfall
