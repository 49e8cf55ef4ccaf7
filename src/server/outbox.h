#pragma once

#include "server/frames.h"

namespace sr::server {

/// Where a session's frames go: a connection's write queue. The game calls it on the network thread only.
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void Send(Bytes frame) = 0;
    /// Ends the connection once what is queued has been written.
    virtual void Close() = 0;
};

}  // namespace sr::server
