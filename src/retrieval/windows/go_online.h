#pragma once
// Leaving and entering offline work through the connected-state option.
namespace retrieval {

// Sets the connected state to connected; true when the connection service took it.
bool GoOnline();

// Sets the connected state to disconnected by the user (offline work); true when the
// connection service took it.
bool GoOffline();

}  // namespace retrieval
