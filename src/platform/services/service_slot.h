#pragma once
// The one implementation of a platform service in use: the desktop stand-in made on first use, or what a test
// installed, cleared by the reset registry so that each test starts from the stand-in.

#include <memory>

#include "platform/engine/reset_registry.h"

template <typename Service>
class ServiceSlot {
public:
    ServiceSlot() {
        engine::ResetRegistry::Register([this] { service.reset(); });
    }
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    template <typename StandIn>
    Service& Current() {
        if (!service) service = std::make_unique<StandIn>();
        return *service;
    }
    void Use(std::unique_ptr<Service> installed) { service = std::move(installed); }

private:
    std::unique_ptr<Service> service;
};
