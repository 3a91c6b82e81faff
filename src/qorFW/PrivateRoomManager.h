#pragma once

namespace qorFW {

// The manager of the private-room game modules: their catalogue, downloads and install
// records. What is here so far is that the framework makes one at every start.
class PrivateRoomManager {};

}  // namespace qorFW
