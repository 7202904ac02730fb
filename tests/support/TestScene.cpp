#include "support/TestScene.h"
