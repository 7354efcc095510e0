#pragma once

// The listener moved to the shared test support.
#include "support/socket_listener.h"
