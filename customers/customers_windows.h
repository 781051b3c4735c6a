#pragma once
// The customer, message and SMS windows, registered with the window registry at start.
class WindowRegistry;

void registerCustomerWindows(WindowRegistry& registry);
