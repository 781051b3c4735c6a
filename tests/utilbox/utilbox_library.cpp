/*
 * Loads the library for the lifetime of one object and takes over its message boxes, so that tests
 * run without a user. The constructor registers respond() with this object as context. Each box is
 * then recorded in boxes and answered from answers, and the destructor undoes the registration
 * before it closes the handle.
 */
#include "tests/utilbox/utilbox_library.h"

namespace {
using Responder = int32_t (*)(void*, const char*, const char*, int32_t);
using SetResponder = void (*)(Responder, void*);
} // namespace

UtilboxLibrary::UtilboxLibrary() {
    handle_ = dlopen(UTILBOX_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle_, nullptr) << dlerror();
    if (auto set = fn<SetResponder>("UtilboxSetBoxResponder"))
        set(&UtilboxLibrary::respond, this);
}

UtilboxLibrary::~UtilboxLibrary() {
    if (!handle_)
        return;
    // The responder holds a pointer to this object, and dlclose need not unload a library that is
    // open elsewhere, so both settings are reset first.
    fn<SetResponder>("UtilboxSetBoxResponder")(nullptr, nullptr);
    fn<void (*)(int64_t)>("UtilboxFixMachineTime")(0);
    dlclose(handle_);
}

int32_t UtilboxLibrary::respond(void* context, const char* caption, const char* message, int32_t type) {
    auto* self = static_cast<UtilboxLibrary*>(context);
    self->boxes.append({text(caption), text(message), type});
    if (self->insideBox) {
        // Moved out and cleared before it runs, so a box raised from inside it does not start it
        // again.
        auto inside = std::move(self->insideBox);
        self->insideBox = nullptr;
        inside();
    }
    // Queued answers are used up in order; once there are none left, the answer is 1.
    return self->answers.isEmpty() ? 1 : self->answers.takeFirst();
}
