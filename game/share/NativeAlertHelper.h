#pragma once
// System alerts with one, two or three buttons, the pressed button routed to a callback.

#include <functional>
#include <string>

#include "engine/platform/NativeResult.h"

namespace ringfall {

/// A callback of an alert button; may be empty.
using AlertAction = std::function<void()>;

/// Shows alerts through the engine's alert service, one at a time. A show that gets no alert
/// (another is open) answers the failure and runs nothing later. A callback that throws is
/// logged by the alert service; the game goes on.
class NativeAlertHelper {
public:
    /// Three buttons: index 0 runs onOk, 1 onNeutral, 2 onCancel, any other index nothing.
    static rf::NativeCall ShowThreeButtonAlert(const std::string& title, const std::string& message,
                                               const std::string& okText,
                                               const std::string& neutralText,
                                               const std::string& cancelText, AlertAction onOk,
                                               AlertAction onNeutral, AlertAction onCancel);
    /// Two buttons: index 0 runs onOk, 1 onCancel, any other index nothing.
    static rf::NativeCall ShowTwoButtonAlert(const std::string& title, const std::string& message,
                                             const std::string& okText,
                                             const std::string& cancelText, AlertAction onOk,
                                             AlertAction onCancel);
    /// One button: any reported index runs onCancel.
    static rf::NativeCall ShowAlert(const std::string& title, const std::string& message,
                                    const std::string& buttonText, AlertAction onCancel);
};

/// The callbacks of one open three-button alert.
struct ThreeButtonAlertHandler {
    AlertAction onOk;       ///< first button
    AlertAction onNeutral;  ///< second button
    AlertAction onCancel;   ///< third button
    /// Runs the callback of the pressed button, if any.
    void OnAlertComplete(int buttonIndex) const;
};

/// The callbacks of one open two-button alert.
struct TwoButtonAlertHandler {
    AlertAction onOk;      ///< first button
    AlertAction onCancel;  ///< second button
    /// Runs the callback of the pressed button, if any.
    void OnAlertComplete(int buttonIndex) const;
};

/// The callback of one open one-button alert.
struct OneButtonAlertHandler {
    AlertAction onCancel;  ///< the button, whatever index is reported
    /// Runs onCancel.
    void OnAlertComplete(int buttonIndex) const;
};

}  // namespace ringfall
