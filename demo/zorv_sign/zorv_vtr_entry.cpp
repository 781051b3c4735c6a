// The stand-in for the card firm's signature library: its one export.
#include "demo/zorv_sign/vtr_sign_format.h"

extern "C" __attribute__((visibility("default"))) int DecryptVTR(const char* key, const unsigned char* sign,
                                                                 int length, unsigned char* out) {
    return vtrsign::decode(key, sign, length, out);
}
