#pragma once
// Leaving offline work through the connected-state option.
namespace retrieval {

// Sets the connected state to connected; true when the connection service took it.
bool GoOnline();

}  // namespace retrieval
