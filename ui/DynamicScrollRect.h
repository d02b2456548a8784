#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tavimor::UI::Ext {

// What a recycling list asks its owner: the object to show for a list index, given the object leaving
// the view (usually that same object, refilled); none leaves the list as it is.
class IEventDynamicScrollRect {
public:
    virtual ~IEventDynamicScrollRect() = default;
    virtual engine::GameObject* GetReplaceObject(engine::GameObject* obj, int index) = 0;
};

// A scroll view that keeps a fixed set of item objects and reuses them for a longer list while the
// player scrolls: the objects leaving the view at one end are refilled for the indices coming in at the
// other. Items stand in lines of `eachLineCount` across the axis. The two subclasses give the axis.
class DynamicScrollRect : public engine::ScrollRect {
public:
    engine::Ref<engine::RectTransform> _t;
    int eachLineCount = 1;
    IEventDynamicScrollRect* eventObject = nullptr;
    int firstListCount = 0;
    bool init = false;
    float ItemAnotherSize = 0;
    float ItemSize = 0;
    int listMaxCount = 0;
    std::vector<engine::Ref<engine::GameObject>> listObjects;
    int listStartIndex = 0;
    std::vector<engine::Ref<engine::RectTransform>> prefabItems;
    float viewListSize = 0;
    float viewStartPosition = 0;

    float ItemAnotherOffset() const { return itemAnotherOffset_; }

    // listFirstObjects are the reused objects, children of the content, for indices 0 on.
    void Init(IEventDynamicScrollRect* eventObject, const std::vector<engine::GameObject*>& listFirstObjects,
              int maxListCount, float itemSize, float itemSpacing, int eachLineCount, float itemAnotherSize,
              float itemAnotherSpacing, float itemAnotherOffset, float addContentSize);
    void RemoveAllListObjects();
    engine::GameObject* GetFirstListItem() const;

protected:
    // The axis: x (0) or y (1); +1 when items go the positive way along it.
    virtual int Axis() const = 0;
    virtual float Direction() const = 0;
    float ReverseDirection() const { return -Direction(); }
    float ViewSize() const;
    engine::Vector2 Along(float v) const {
        return Axis() == 0 ? engine::Vector2{v, 0} : engine::Vector2{0, v};
    }
    engine::Vector2 Across(float v) const {
        return Axis() == 0 ? engine::Vector2{0, v} : engine::Vector2{v, 0};
    }

    void OnLateFrame() override;

private:
    float ScrolledPosition() const;
    void Place(engine::GameObject* go, int index) const;
    bool OnListAtEnd();
    bool OnListAtStart();

    float itemAnotherOffset_ = 0;
    float itemSpacing_ = 0;
};

class DynamicScrollRectHorizontal : public DynamicScrollRect {
protected:
    int Axis() const override { return 0; }
    float Direction() const override { return 1; }
};

class DynamicScrollRectVertical : public DynamicScrollRect {
protected:
    int Axis() const override { return 1; }
    float Direction() const override { return -1; }
};

}  // namespace Tavimor::UI::Ext
