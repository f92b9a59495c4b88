/*
 * Gives native code its way into Java: an environment for the current thread, class and method
 * look-ups, string conversion and the clearing of exceptions. setJavaVM has to come first, since
 * it stores the VM that getEnv needs and captures the class loader that findClass prefers. A
 * method look-up then runs from getEnv through the hidden set and findClass to a method ID.
 * Failures come back as null, false or an empty string with the Java exception cleared. The VM
 * pointer is atomic, and the loader and the hidden set have a mutex each.
 */
#include "engine/platform/jni/JniHelper.h"

#include "engine/base/EngineLog.h"
#include "engine/platform/jni/AttachedThreadGuard.h"
#include "engine/platform/jni/LocalRef.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <utility>

namespace engine::jni {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kActivityClass = "engine/app/AppActivity";

std::atomic<JavaVM*> javaVm{nullptr};

// A global reference to the application class loader. Look-ups copy it into a local reference
// under the lock, so that replacing it never pulls it from under a running look-up.
std::mutex loaderMutex;
jobject applicationLoader = nullptr;

std::mutex hiddenMutex;
std::set<std::pair<std::string, std::string>> hiddenMethods;

// Armed by getEnv only on a thread that it attached itself, so a thread that Java created is not
// detached by it.
thread_local AttachedThreadGuard attachedThreadGuard;

// Clears a pending exception without logging it: the caller reports the failure in its own words.
bool clearException(JNIEnv* env) {
    // JNI allows very few calls while an exception is pending, so this has to run before the next
    // look-up or Java call.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Calls a method that takes no arguments. The result is a new local reference owned by the caller,
// or null when the method is missing, threw or returned null. The target must not be null, as
// GetObjectClass does not accept it.
jobject callObjectMethod(JNIEnv* env, jobject target, const char* name, const char* signature) {
    LocalRef type(env, env->GetObjectClass(target));
    jmethodID method = env->GetMethodID(static_cast<jclass>(type.get()), name, signature);
    if (method == nullptr) {
        clearException(env);
        return nullptr;
    }
    jobject result = env->CallObjectMethod(target, method);
    if (clearException(env)) return nullptr;
    return result;
}

// Does the work of Thread.currentThread().getContextClassLoader(). Thread is a system class, so
// FindClass can find it whichever loader applies to the calling thread.
jobject contextClassLoader(JNIEnv* env) {
    LocalRef threadClass(env, env->FindClass("java/lang/Thread"));
    if (threadClass.get() == nullptr) {
        clearException(env);
        return nullptr;
    }
    auto type = static_cast<jclass>(threadClass.get());
    jmethodID current = env->GetStaticMethodID(type, "currentThread", "()Ljava/lang/Thread;");
    if (current == nullptr) {
        clearException(env);
        return nullptr;
    }
    LocalRef thread(env, env->CallStaticObjectMethod(type, current));
    if (clearException(env) || thread.get() == nullptr) return nullptr;
    return callObjectMethod(env, thread.get(), "getContextClassLoader", "()Ljava/lang/ClassLoader;");
}

// The loader of the main activity class when it can be found from here (as in JNI_OnLoad),
// otherwise the thread's context class loader.
jobject findApplicationLoader(JNIEnv* env) {
    LocalRef activity(env, env->FindClass(kActivityClass));
    if (activity.get() != nullptr) {
        // The target is a Class object, so the method found is Class.getClassLoader, and it
        // returns the loader that defined the activity.
        jobject loader = callObjectMethod(env, activity.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (loader != nullptr) return loader;
    }
    // A failed FindClass leaves an exception pending, which must go before the fallback makes its
    // own JNI calls.
    clearException(env);
    return contextClassLoader(env);
}

void replaceApplicationLoader(JNIEnv* env, jobject loader) {
    // A local reference is valid on one thread only and ends with the native call, so a global one
    // is kept. A null loader empties the slot, and findClass then uses FindClass.
    jobject global = loader != nullptr ? env->NewGlobalRef(loader) : nullptr;
    jobject previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(loaderMutex);
        previous = std::exchange(applicationLoader, global);
    }
    // Deleted outside the lock: after the exchange no new look-up can reach it, and a running one
    // holds its own local reference.
    if (previous != nullptr) env->DeleteGlobalRef(previous);
}

jobject applicationLoaderRef(JNIEnv* env) {
    std::lock_guard<std::mutex> lock(loaderMutex);
    return applicationLoader != nullptr ? env->NewLocalRef(applicationLoader) : nullptr;
}

// ClassLoader.loadClass wants dots where JNI uses slashes: "engine/app/AppActivity" becomes
// "engine.app.AppActivity".
std::string dottedName(const char* classPath) {
    std::string name(classPath);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

jclass loadThroughLoader(JNIEnv* env, jobject loader, const char* classPath) {
    LocalRef loaderClass(env, env->GetObjectClass(loader));
    jmethodID loadClass = env->GetMethodID(static_cast<jclass>(loaderClass.get()), "loadClass",
                                           "(Ljava/lang/String;)Ljava/lang/Class;");
    if (loadClass == nullptr) {
        clearException(env);
        return nullptr;
    }
    LocalRef name(env, newString(env, dottedName(classPath)));
    if (name.get() == nullptr) return nullptr;
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name.get()));
    // loadClass reports an unknown class by throwing and not by returning null.
    if (clearException(env)) return nullptr;
    return found;
}

jclass findClass(JNIEnv* env, const char* classPath) {
    // On a thread attached from native code, FindClass searches the system loader, which does not
    // know the application's classes, so the stored loader comes first. When there is one, its
    // miss is final and FindClass is not tried as well.
    LocalRef loader(env, applicationLoaderRef(env));
    jclass found = loader.get() != nullptr ? loadThroughLoader(env, loader.get(), classPath)
                                           : env->FindClass(classPath);
    if (found == nullptr) clearException(env);
    return found;
}

// Compares class path and method name but not the signature, so all overloads are hidden together.
// The path must be written exactly as it was given to hideMethod.
bool isHidden(const char* classPath, const char* method) {
    std::lock_guard<std::mutex> lock(hiddenMutex);
    return hiddenMethods.count({classPath, method}) != 0;
}

bool lookUpMethod(MethodInfo& info, const char* classPath, const char* method, const char* signature,
                  bool isStatic) {
    // Emptied first, so a failed look-up cannot leave the caller with the handles of an earlier
    // one.
    info = MethodInfo{};
    if (classPath == nullptr || method == nullptr || signature == nullptr) {
        log::warn("jni: method look-up without a class, name or signature");
        return false;
    }
    JNIEnv* env = getEnv();
    if (env == nullptr) return false;
    if (isHidden(classPath, method)) {
        log::warn("jni: %s.%s is hidden", classPath, method);
        return false;
    }
    LocalRef type(env, findClass(env, classPath));
    if (type.get() == nullptr) {
        log::warn("jni: class %s not found", classPath);
        return false;
    }
    auto clazz = static_cast<jclass>(type.get());
    // GetMethodID does not find static methods, nor GetStaticMethodID instance ones, so the flag
    // must match the Java declaration. Either call may run the class's static initialiser.
    jmethodID id = isStatic ? env->GetStaticMethodID(clazz, method, signature)
                            : env->GetMethodID(clazz, method, signature);
    if (id == nullptr) {
        clearException(env);
        log::warn("jni: method %s.%s%s not found", classPath, method, signature);
        return false;
    }
    // The environment and the class reference are valid on this thread only, so the result must be
    // used here and not kept for another thread. release() passes the local reference on, and the
    // caller has to delete it.
    info.env = env;
    info.classID = static_cast<jclass>(type.release());
    info.methodID = id;
    return true;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    // Stored before the loader search, because getEnv reads it from here.
    javaVm.store(vm);
    if (vm == nullptr) return;  // the old loader reference belongs to the old VM: leave it alone
    JNIEnv* env = getEnv();
    if (env == nullptr) return;
    // Finding the activity class may run its static initialiser, which may load the native
    // library and so call back into here: no lock is held while Java runs.
    LocalRef loader(env, findApplicationLoader(env));
    if (loader.get() == nullptr) log::warn("jni: no application class loader; using FindClass");
    replaceApplicationLoader(env, loader.get());
}

JavaVM* getJavaVM() { return javaVm.load(); }

JNIEnv* getEnv() {
    JavaVM* vm = javaVm.load();
    if (vm == nullptr) {
        log::warn("jni: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // GetEnv never attaches. It gives JNI_EDETACHED for a thread the VM does not know yet, and
    // only that status leads to an attach.
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        // The thread stays attached for later calls and is detached when it exits; Android's
        // runtime aborts if a thread ends while still attached.
        attachedThreadGuard.attachedTo(vm);
        return env;
    }
    // The number is the status from GetEnv, so a failed attach is logged as -2, JNI_EDETACHED.
    log::warn("jni: cannot get an environment for this thread (%d)", static_cast<int>(status));
    return nullptr;
}

bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature) {
    return lookUpMethod(info, classPath, method, signature, true);
}

bool getMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature) {
    return lookUpMethod(info, classPath, method, signature, false);
}

std::string toStdString(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return {};
    // String.getBytes gives standard UTF-8, whereas GetStringUTFChars gives JNI's modified form.
    // U+1F600 takes four bytes here but six there, and a zero character stays one byte.
    LocalRef charset(env, env->NewStringUTF("UTF-8"));
    LocalRef stringClass(env, env->GetObjectClass(text));
    jmethodID getBytes = env->GetMethodID(static_cast<jclass>(stringClass.get()), "getBytes",
                                          "(Ljava/lang/String;)[B");
    if (charset.get() == nullptr || getBytes == nullptr) {
        checkException(env);
        return {};
    }
    LocalRef bytes(env, env->CallObjectMethod(text, getBytes, charset.get()));
    if (checkException(env) || bytes.get() == nullptr) return {};
    auto array = static_cast<jbyteArray>(bytes.get());
    // Sized from the array and not from a terminator, so zero bytes inside the text are kept.
    std::string result(static_cast<std::size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
    return result;
}

jstring newString(JNIEnv* env, const std::string& text) {
    if (env == nullptr) return nullptr;
    // The counterpart of toStdString: NewStringUTF would expect modified UTF-8, so the bytes go
    // through the String constructor with a named charset. That constructor replaces malformed
    // sequences and does not throw for them.
    LocalRef stringClass(env, env->FindClass("java/lang/String"));
    LocalRef charset(env, env->NewStringUTF("UTF-8"));
    LocalRef bytes(env, env->NewByteArray(static_cast<jsize>(text.size())));
    if (stringClass.get() == nullptr || charset.get() == nullptr || bytes.get() == nullptr) {
        checkException(env);
        log::warn("jni: cannot make a Java string");
        return nullptr;
    }
    auto array = static_cast<jbyteArray>(bytes.get());
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    auto clazz = static_cast<jclass>(stringClass.get());
    jmethodID construct = env->GetMethodID(clazz, "<init>", "([BLjava/lang/String;)V");
    if (construct == nullptr) {
        checkException(env);
        return nullptr;
    }
    auto made = static_cast<jstring>(env->NewObject(clazz, construct, array, charset.get()));
    if (checkException(env)) return nullptr;
    return made;
}

// True means that the JNI call before it threw, and its result must not be used.
bool checkException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) return false;
    // The throwable is fetched before the clearing, after which ExceptionOccurred would return
    // null. The clearing in turn comes before getName, as Java methods must not be called with an
    // exception pending.
    LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();
    // Only the class name: a message may carry values that must not reach the log.
    std::string name = "unknown";
    LocalRef type(env, thrown.get() != nullptr ? env->GetObjectClass(thrown.get()) : nullptr);
    if (type.get() != nullptr) {
        // callObjectMethod clears its own exceptions quietly, so a failure while finding the name
        // keeps "unknown" and cannot lead back into this function.
        LocalRef typeName(env, callObjectMethod(env, type.get(), "getName", "()Ljava/lang/String;"));
        if (typeName.get() != nullptr) {
            const char* chars = env->GetStringUTFChars(static_cast<jstring>(typeName.get()), nullptr);
            if (chars != nullptr) {
                name = chars;
                env->ReleaseStringUTFChars(static_cast<jstring>(typeName.get()), chars);
            }
        }
    }
    // GetStringUTFChars may have thrown for lack of memory, and that exception must not outlive
    // this call either.
    clearException(env);
    log::warn("jni: Java exception %s", name.c_str());
    return true;
}

namespace testing {

// Later look-ups of this method fail as if it were missing, until unhideAll. A MethodInfo already
// obtained keeps working.
void hideMethod(const std::string& classPath, const std::string& method) {
    std::lock_guard<std::mutex> lock(hiddenMutex);
    hiddenMethods.insert({classPath, method});
}

void unhideAll() {
    std::lock_guard<std::mutex> lock(hiddenMutex);
    hiddenMethods.clear();
}

}  // namespace testing

}  // namespace engine::jni
