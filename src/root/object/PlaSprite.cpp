#include "root/object/PlaSprite.h"

PlaSprite::PlaSprite() {
    enableParam();
}
