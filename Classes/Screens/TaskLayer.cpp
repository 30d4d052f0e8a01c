/*
 * Opens the task list popup from a layout, fills it with one TaskCell per task and closes it
 * again. init finds the list and the close button, starts the grow animation, attaches the touch
 * handler and then calls fillList. The rows handle their own claims; this layer only reacts to the
 * close button, through the opener's callback or by detaching itself.
 */
#include "Screens/TaskLayer.h"

#include "Systems/AudioHelper.h"
#include "Systems/LanguagePath.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/ui/LayoutLoader.h"

namespace {

constexpr const char* kLayout = "ui/csb/taskUI.csb";
constexpr const char* kButtonSound = "sounds/button.mp3";

} // namespace

eng::Ptr<TaskLayer> TaskLayer::create(Callback callback)
{
    eng::Ptr<TaskLayer> layer = eng::createWithInit<TaskLayer>();
    if (layer) {
        layer->setCallback(std::move(callback));
    }
    return layer;
}

bool TaskLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    _root = eng::ui::LayoutLoader::createNode(languagePath + kLayout);
    if (!_root) {
        return false;
    }
    _taskBg = _root->getChildByName("taskBg");
    if (_taskBg == nullptr) {
        return false;
    }
    // A child of another type casts to null and is treated like a missing one.
    _taskList = dynamic_cast<eng::ui::ListView*>(_taskBg->getChildByName("taskList"));
    _closeBtn = dynamic_cast<eng::ui::Widget*>(_taskBg->getChildByName("closeBtn"));
    // Without the list there is nothing to show, without the button no way out.
    if (_taskList == nullptr || _closeBtn == nullptr) {
        return false;
    }

    _taskBg->setScale(0.0f);
    _taskBg->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowDuration, 1.0f)));
    addChild(_root);

    for (const auto& child : _taskBg->getChildren()) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child.get())) {
            widget->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTaskLayerCallBack(sender, type); });
        }
    }
    fillList();
    return true;
}

void TaskLayer::fillList()
{
    for (int index = 0; index < kRowCount; ++index) {
        eng::Ptr<TaskCell> cell = TaskCell::create();
        // A row that could not be created is skipped, and the rows after it move up one place in
        // the list. getCell counts list places, so its index equals the task index only while no
        // row was skipped.
        if (!cell) {
            continue;
        }
        cell->setupTaskCell(index);
        _taskList->pushBackCustomItem(cell.get());
    }
}

TaskCell* TaskLayer::getCell(int index) const
{
    // Without this check the cast to std::size_t would turn -1 into a huge position.
    if (index < 0) {
        return nullptr;
    }
    return dynamic_cast<TaskCell*>(_taskList->getItem(static_cast<std::size_t>(index)));
}

void TaskLayer::onTaskLayerCallBack(eng::Ref* sender, eng::ui::TouchEventType type)
{
    // The handler sits on each widget of the panel, but a touch on anything except the close
    // button ends here without a sound.
    if (type != eng::ui::TouchEventType::Ended || sender != _closeBtn) {
        return;
    }
    // The opener's callback may pop and release this popup.
    const eng::Ptr<TaskLayer> keepAlive(this);
    if (_callback) {
        // The copy keeps the function alive during the call if the callback replaces the stored
        // one.
        const Callback callback = _callback;
        callback(_closeBtn->getName());
    } else {
        removeFromParent();
    }
    AudioHelper::getInstance()->playSound(kButtonSound);
}
