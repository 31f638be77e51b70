#include "save/platform_setter.h"

// A build setting; the console's --platform option changes it for tests.
thread_local Platform_setter::Platforms Platform_setter::platform = Platform_setter::Platforms::android;
