#include "cpu_yardstick.h"

#include "bare_window.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

double cpuYardstickMs() {
    // A page of 500 rows of 96 fields, about 900 bytes each, as the board's search sends them.
    std::string row;
    const char* const fields[] = {"1234567", "2", "홍길동", "2024-03-10 10:15:30", "서울 강남구 역삼동", "12000", ""};
    for (int f = 0; f < 96; ++f) {
        row += fields[f % 7];
        row += "\xE2\x94\x82";
    }
    std::string page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Mirelo><Service Name=\"Proc\" ID=\"CProc\">"
                       "<Return Code=\"1\" Value=\"20240310111500\"/><Data CurPage=\"1\" HasMore=\"Y\" TotalPage=\"150\">";
    for (int r = 0; r < 500; ++r)
        page += "\r\n<List Value=\"" + row + "\" />";
    page += "</Data></Service></Mirelo>";
    const double start = threadCpuMs();
    std::size_t walked = 0;
    // Each page into memory of its own, kept, as a day's rows are.
    std::vector<std::unique_ptr<char[]>> kept;
    for (int p = 0; p < 150; ++p) {
        // A pause before each page, as the program waits for the next from the server: work
        // that comes in bursts after a wait costs more on this machine in some minutes than work
        // without pauses, and the program's does.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::unique_ptr<char[]> bytes(new char[page.size()]);
        std::memcpy(bytes.get(), page.data(), page.size());
        pugi::xml_document doc;
        if (doc.load_buffer_inplace(bytes.get(), page.size(), pugi::parse_default, pugi::encoding_utf8))
            for (const pugi::xml_node list : doc.child("Mirelo").child("Service").child("Data").children("List"))
                walked += std::strlen(list.attribute("Value").value());
        kept.push_back(std::move(bytes));
    }
    const double ms = threadCpuMs() - start;
    return walked > 0 ? ms : -1;
}
