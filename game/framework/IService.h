#pragma once

namespace Quenby {

// The start-up operation of an outside-service manager.
class IService {
public:
    virtual ~IService() = default;
    virtual void Initialize() = 0;
};

}  // namespace Quenby
