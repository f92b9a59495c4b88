#pragma once

namespace engine {

class ScrollView;

// Told of a scroll view's offset and zoom changes. The scroll view does not retain it.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

}  // namespace engine
