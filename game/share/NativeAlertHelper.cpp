#include "game/share/NativeAlertHelper.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"

namespace ringfall {

namespace {

void RunIfSet(const AlertAction& action) {
    if (action) action();
}

// The alert service delivers the press once and drops the handler afterwards, so each handler
// runs at most one callback.
template <class Handler>
rf::NativeCall Show(rf::AlertRequest request, Handler handler) {
    rf::NativeCall shown = rf::PlatformSystem::Get().Alerts().Show(
        std::move(request), [handler](int index) { handler.OnAlertComplete(index); });
    if (!shown) rf::Log::Warning("Alert not shown: {0}", shown.error);
    return shown;
}

}  // namespace

void ThreeButtonAlertHandler::OnAlertComplete(int buttonIndex) const {
    switch (buttonIndex) {
        case 0:
            return RunIfSet(onOk);
        case 1:
            return RunIfSet(onNeutral);
        case 2:
            return RunIfSet(onCancel);
        default:
            return;
    }
}

void TwoButtonAlertHandler::OnAlertComplete(int buttonIndex) const {
    if (buttonIndex == 0) RunIfSet(onOk);
    if (buttonIndex == 1) RunIfSet(onCancel);
}

void OneButtonAlertHandler::OnAlertComplete(int) const {
    RunIfSet(onCancel);
}

rf::NativeCall NativeAlertHelper::ShowThreeButtonAlert(
    const std::string& title, const std::string& message, const std::string& okText,
    const std::string& neutralText, const std::string& cancelText, AlertAction onOk,
    AlertAction onNeutral, AlertAction onCancel) {
    return Show(
        {title, message, {okText, neutralText, cancelText}},
        ThreeButtonAlertHandler{std::move(onOk), std::move(onNeutral), std::move(onCancel)});
}

rf::NativeCall NativeAlertHelper::ShowTwoButtonAlert(const std::string& title,
                                                     const std::string& message,
                                                     const std::string& okText,
                                                     const std::string& cancelText,
                                                     AlertAction onOk, AlertAction onCancel) {
    return Show({title, message, {okText, cancelText}},
                TwoButtonAlertHandler{std::move(onOk), std::move(onCancel)});
}

rf::NativeCall NativeAlertHelper::ShowAlert(const std::string& title, const std::string& message,
                                            const std::string& buttonText, AlertAction onCancel) {
    return Show({title, message, {buttonText}}, OneButtonAlertHandler{std::move(onCancel)});
}

}  // namespace ringfall
