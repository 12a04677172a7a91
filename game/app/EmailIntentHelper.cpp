#include "game/app/EmailIntentHelper.h"

#include "game/app/StandIns.h"

namespace ringfall {

void EmailIntentHelper::ComposeEmail(const std::string& recipient, const std::string& subject) {
    EmailIntentRecord intent;
    intent.action = kActionSend;
    intent.recipients = {recipient};
    intent.subject = subject;
    intent.type = kType;
    AppAndroid::StartEmailActivity(intent);
}

}  // namespace ringfall
