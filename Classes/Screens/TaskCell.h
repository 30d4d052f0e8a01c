#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"

// One row of the task list: the task's name, its gold reward and either its progress, the
// obtain button (reached, not yet claimed) or the already-claimed picture.
class TaskCell : public eng::ui::ImageView {
public:
    static constexpr float kWidth = 500.0f;
    static constexpr float kHeight = 43.0f;

    // The row with its pieces; missing pictures or fonts are recorded and leave that piece blank.
    static eng::Ptr<TaskCell> create();
    bool init() override;

    // Binds the row to task `index` of the record and shows it. An index outside the
    // record shows a blank row that cannot be claimed.
    void setupTaskCell(int index);
    // The obtain button's handler: on touch ended, pays a reached, unclaimed task's reward.
    void onTaskCallBack(eng::Ref* sender, eng::ui::TouchEventType type);

    int getIndex() const { return _index; }
    eng::ui::TextBMFont* getNameLabel() const { return _nameLabel.get(); }
    eng::ui::ImageView* getGoldIcon() const { return _goldIcon.get(); }
    eng::ui::TextBMFont* getGoldLabel() const { return _goldLabel.get(); }
    eng::ui::TextBMFont* getProgressLabel() const { return _progressLabel.get(); }
    eng::ui::Button* getObtainButton() const { return _obtainBtn.get(); }
    eng::ui::ImageView* getAlreadyGetPicture() const { return _alreadyGet.get(); }

private:
    void showState(bool progress, bool obtain, bool claimed);

    int _index = -1;
    eng::Ptr<eng::ui::TextBMFont> _nameLabel;
    eng::Ptr<eng::ui::ImageView> _goldIcon;
    eng::Ptr<eng::ui::TextBMFont> _goldLabel;
    eng::Ptr<eng::ui::TextBMFont> _progressLabel;
    eng::Ptr<eng::ui::Button> _obtainBtn;
    eng::Ptr<eng::ui::ImageView> _alreadyGet;
};
