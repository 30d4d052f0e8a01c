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
// Left to right: the name, shrunk to its box when long; the coin with the reward after it;
// the progress, the obtain button or the claimed mark, all centred in the last column.
constexpr float kNameLeft = 14.0f;
constexpr float kNameRight = 290.0f;
constexpr float kCoinX = 312.0f;
constexpr float kRewardLeft = 330.0f;
constexpr float kRewardRight = 398.0f;
constexpr float kStateX = 450.0f;
constexpr float kStateWidth = 92.0f;
// The row picture stretches between fixed 10-pixel corners.
const eng::Rect kRowInsets(10.0f, 10.0f, 10.0f, 10.0f);

std::string localised(const char* path) { return languagePath + path; }

// The anchor decides what x means: with 0 it is the piece's left edge, with 0.5 its centre. The
// vertical anchor is always the middle, so pieces of different heights line up on kRowMiddleY.
template <typename T>
void place(T& node, float anchorX, float x)
{
    node.setAnchorPoint(eng::Vec2(anchorX, 0.5f));
    node.setPosition(x, kRowMiddleY);
}

// Shows `text` at `scale`, smaller when that would be wider than `width`.
void setFitted(eng::ui::TextBMFont& label, const std::string& text, float scale, float width)
{
    // The text must be set before measuring, since the width depends on it. A name 345 wide in its
    // box of 290 - 14 = 276 gets scale 276 / 345 = 0.8. Progress text 160 wide at 0.75 would take
    // 120, more than 92, so it gets 92 / 160 = 0.575. Empty text has no width, fails the
    // comparison and never reaches the division.
    label.setString(text);
    const float natural = label.getContentSize().width;
    label.setScale(natural * scale > width ? width / natural : scale);
}

// One size for every task name: the one that fits the longest in the current language, so
// the rows read alike instead of each name shrunk on its own.
float nameScale(eng::ui::TextBMFont& label, float width)
{
    float widest = 0.0f;
    for (int index = 0; index < SaveRecord::kTaskCount; ++index) {
        label.setString(std::string(Global::taskName(index)));
        widest = std::max(widest, label.getContentSize().width);
    }
    return widest > width ? width / widest : 1.0f;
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
    place(*_nameLabel, 0.0f, kNameLeft);
    addChild(_nameLabel);

    _goldIcon = eng::ui::ImageView::create(localised(kGoldIcon));
    place(*_goldIcon, 0.5f, kCoinX);
    addChild(_goldIcon);

    _goldLabel = eng::ui::TextBMFont::create("", localised(kGoldFont));
    place(*_goldLabel, 0.0f, kRewardLeft);
    addChild(_goldLabel);

    _progressLabel = eng::ui::TextBMFont::create("", localised(kProgressFont));
    place(*_progressLabel, 0.5f, kStateX);
    _progressLabel->setScale(kProgressScale);
    addChild(_progressLabel);

    _obtainBtn = eng::ui::Button::create(localised(kObtainPicture), localised(kObtainPicture));
    _obtainBtn->setName("obtainBtn");
    place(*_obtainBtn, 0.5f, kStateX);
    _obtainBtn->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTaskCallBack(sender, type); });
    addChild(_obtainBtn);

    _alreadyGet = eng::ui::ImageView::create(localised(kAlreadyGetPicture));
    place(*_alreadyGet, 0.5f, kStateX);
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
    const float scale = nameScale(*_nameLabel, kNameRight - kNameLeft);
    _nameLabel->setString(std::string(Global::taskName(index)));
    _nameLabel->setScale(scale);
    setFitted(*_goldLabel, std::to_string(task->reward), 1.0f, kRewardRight - kRewardLeft);
    setFitted(*_progressLabel, std::to_string(task->progress) + "/" + std::to_string(task->target), kProgressScale,
              kStateWidth);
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
    // The flags are checked again here and not left to the button's visibility, so a repeated call
    // for a claimed task only plays the button sound.
    if (task == nullptr || task->reached == 0 || task->claimed != 0) {
        AudioHelper::getInstance()->playSound(kButtonSound);
        return;
    }
    // The flag is set before the gold is paid and the save follows both, so the stored record has
    // the task marked as claimed when its reward is in.
    task->claimed = 1;
    // A damaged, negative reward pays nothing rather than taking gold away.
    PaySystem::bonusGold(std::max(0, static_cast<int>(task->reward)));
    // Saved at once, so claimed gold is not lost to a crash or a closed window.
    Global::saveCurrentData();
    // Redrawing from the record swaps the obtain button for the claimed picture.
    setupTaskCell(_index);
    AudioHelper::getInstance()->playSound(kGoldSound);
}
