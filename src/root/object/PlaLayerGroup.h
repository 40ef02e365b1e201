#pragma once

// A group of layers of one kind at one depth.
class PlaLayerGroup {
public:
    // Whether the group's layers take touches; its layers follow it once they exist.
    bool isActive() const { return isActive_; }
    void setIsActive(bool active) { isActive_ = active; }

private:
    bool isActive_ = true;
};
