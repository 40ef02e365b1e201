#pragma once

// The bridge to the social networks. Its connection flag follows the connectivity monitor.
class Lu2Social {
public:
    static bool connexion() { return connexion_; }
    static void setConnexion(bool value) { connexion_ = value; }

private:
    static inline bool connexion_ = false;
};
