#include "game/level/QueueActivator.h"

#include "engine/core/Core.h"
#include "game/level/ActivateWithMessage.h"

namespace ringfall {

void QueueActivator::GameObjectArr::Describe(rf::RecordBuilder<GameObjectArr>& r) {
    r.Field("objects", &GameObjectArr::objects);
}

bool QueueActivator::ActivateNext() {
    if (nextGroupIndex_ < 0 || std::size_t(nextGroupIndex_) >= activateObjectsQueue.size())
        return false;
    // A missing group still counts as a used step: the next call takes the group after it.
    const auto& group = activateObjectsQueue[std::size_t(nextGroupIndex_)];
    ++nextGroupIndex_;
    if (group)
        for (const auto& object : group->objects)
            ActivateWithMessage(object, activateObjectMessage);
    return true;
}

RF_COMPONENT(QueueActivator) {
    t.Field("activateObjectsQueue", &QueueActivator::activateObjectsQueue);
    t.Field("activateObjectMessage", &QueueActivator::activateObjectMessage);
    t.Method("ActivateNext", &QueueActivator::ActivateNext);
}

}  // namespace ringfall
