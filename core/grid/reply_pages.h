#pragma once
// A request whose reply a screen reads page by page: the standard messages of a page that
// does not parse or is refused end the reading, every good page is handed over with its rows.
#include "core/link/request.h"

#include <functional>

enum class PageRead { Ok, NotSent, Failed };

// `page` answers false to stop reading the pages after it.
PageRead RunProcPageByPage(const ProcCall& call, const std::function<bool(const Rows& rows)>& page);
