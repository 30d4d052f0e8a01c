#include "Screens/TaskCell.h"

#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/PaySystem.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kRowPicture = "ui/taskUI/task_info_bg.png";
constexpr const char* kGoldIcon = "ui/taskUI/task_gold_icon.png";
constexpr const char* kObtainPicture = "ui/taskUI/btn_obtain_n.png";
constexpr const char* kAlreadyGetPicture = "ui/taskUI/task_already_get.png";
constexpr const char* kNameFont = "ui/common/task.fnt";
constexpr const char* kGoldFont = "ui/common/gold.fnt";
constexpr const char* kProgressFont = "ui/common/award.fnt";
constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kGoldSound = "sounds/gold.mp3";
constexpr float kProgressScale = 0.75f;
constexpr float kRowMiddleY = 20.0f;
// The row picture stretches between fixed 10-pixel corners.
const eng::Rect kRowInsets(10.0f, 10.0f, 10.0f, 10.0f);

std::string localised(const char* path) { return languagePath + path; }

template <typename T>
void place(T& node, float anchorX, float x)
{
    node.setAnchorPoint(eng::Vec2(anchorX, 0.5f));
    node.setPosition(x, kRowMiddleY);
}

} // namespace

eng::Ptr<TaskCell> TaskCell::create() { return eng::createWithInit<TaskCell>(); }

bool TaskCell::init()
{
    if (!eng::ui::ImageView::init()) {
        return false;
    }
    setScale9Enabled(true);
    loadTexture(localised(kRowPicture));
    setCapInsets(kRowInsets);
    setContentSize(eng::Size(kWidth, kHeight));

    _nameLabel = eng::ui::TextBMFont::create("", localised(kNameFont));
    place(*_nameLabel, 0.0f, 20.0f);
    addChild(_nameLabel);

    _goldIcon = eng::ui::ImageView::create(localised(kGoldIcon));
    place(*_goldIcon, 0.5f, 350.0f);
    addChild(_goldIcon);

    _goldLabel = eng::ui::TextBMFont::create("", localised(kGoldFont));
    place(*_goldLabel, 0.0f, 340.0f);
    addChild(_goldLabel);

    _progressLabel = eng::ui::TextBMFont::create("", localised(kProgressFont));
    place(*_progressLabel, 0.5f, 450.0f);
    _progressLabel->setScale(kProgressScale);
    addChild(_progressLabel);

    _obtainBtn = eng::ui::Button::create(localised(kObtainPicture), localised(kObtainPicture));
    place(*_obtainBtn, 0.5f, 450.0f);
    _obtainBtn->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTaskCallBack(sender, type); });
    addChild(_obtainBtn);

    _alreadyGet = eng::ui::ImageView::create(localised(kAlreadyGetPicture));
    place(*_alreadyGet, 0.5f, 450.0f);
    addChild(_alreadyGet);

    showState(false, false, false);
    return true;
}

void TaskCell::showState(bool progress, bool obtain, bool claimed)
{
    _progressLabel->setVisible(progress);
    _obtainBtn->setVisible(obtain);
    _alreadyGet->setVisible(claimed);
}

void TaskCell::setupTaskCell(int index)
{
    _index = index;
    const TaskRecord* task = Global::taskRecord(index);
    if (task == nullptr) {
        _nameLabel->setString("");
        _goldLabel->setString("");
        _progressLabel->setString("");
        showState(false, false, false);
        return;
    }
    _nameLabel->setString(Global::taskNames[index]);
    _goldLabel->setString(std::to_string(task->reward));
    _progressLabel->setString(std::to_string(task->progress) + "/" + std::to_string(task->target));
    // The flags alone decide, whatever the counter says.
    if (task->reached == 0) {
        showState(true, false, false);
    } else if (task->claimed == 0) {
        showState(false, true, false);
    } else {
        showState(false, false, true);
    }
}

void TaskCell::onTaskCallBack(eng::Ref*, eng::ui::TouchEventType type)
{
    if (type != eng::ui::TouchEventType::Ended) {
        return;
    }
    TaskRecord* task = Global::taskRecord(_index);
    if (task == nullptr || task->reached == 0 || task->claimed != 0) {
        AudioHelper::getInstance()->playSound(kButtonSound);
        return;
    }
    task->claimed = 1;
    // A damaged, negative reward pays nothing rather than taking gold away.
    PaySystem::bonusGold(std::max(0, static_cast<int>(task->reward)));
    // Saved at once, so claimed gold is not lost to a crash or a closed window.
    Global::saveCurrentData();
    setupTaskCell(_index);
    AudioHelper::getInstance()->playSound(kGoldSound);
}
