#pragma once
// A message of a branch or store user to one branch or store (kind "5" of the article
// procedure), delivered to the message poll of every user of the target.
#include "demo/server/handler_registry.h"

ProcReply postOrgMessage(ProcContext& ctx);
