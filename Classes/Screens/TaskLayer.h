#pragma once

#include "Screens/TaskCell.h"
#include "Systems/SaveRecord.h"

#include "engine/scene/Layer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

// The task popup: the twenty tasks of the saved record in a list, each row able to pay its
// reward once the task is reached, and a close button.
class TaskLayer : public eng::Layer {
public:
    // Called with the pressed button's name ("closeBtn") when the popup is closed.
    using Callback = std::function<void(const std::string& buttonName)>;

    static constexpr float kGrowDuration = 0.5f;
    static constexpr int kRowCount = SaveRecord::kTaskCount;

    // Null when the layout, its "taskBg" panel, the "taskList" list or "closeBtn" is missing.
    static eng::Ptr<TaskLayer> create(Callback callback = {});
    bool init() override;

    // Without a callback, closing takes the popup off its parent.
    void setCallback(Callback callback) { _callback = std::move(callback); }

    // Handler of every child of "taskBg"; only "closeBtn" does anything, on touch ended.
    void onTaskLayerCallBack(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::Node* getTaskBg() const { return _taskBg; }
    eng::ui::ListView* getTaskList() const { return _taskList; }
    eng::ui::Widget* getCloseButton() const { return _closeBtn; }
    // The row at that list position, or null.
    TaskCell* getCell(int index) const;

private:
    void fillList();

    Callback _callback;
    eng::Ptr<eng::Node> _root;
    // Children of _root, which keeps them.
    eng::Node* _taskBg = nullptr;
    eng::ui::ListView* _taskList = nullptr;
    eng::ui::Widget* _closeBtn = nullptr;
};
