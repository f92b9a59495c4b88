#pragma once

#include <jni.h>

// The application-init entry that the engine's Android glue calls once the library is loaded:
// it makes the game's one application object.
extern "C" void engineAppInit(JNIEnv* env);
