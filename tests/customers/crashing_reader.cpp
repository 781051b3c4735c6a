// A workbook reader that dies the way a reader broken by a crafted file does.
#include <csignal>

int main() {
    std::raise(SIGSEGV);
    return 0;
}
