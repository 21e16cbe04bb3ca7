#pragma once
// Who holds a name in the abstract Unix socket namespace, asked of the kernel
// (sock_diag) rather than of the socket: a socket that is bound but does not
// listen, or whose queue is full, cannot be asked by connecting to it.
#include <sys/types.h>

#include <optional>
#include <string>

namespace lnx {

// The user id of the socket bound to the abstract name `name` (without its
// leading zero byte) in this network namespace; nothing when no socket holds
// it or the kernel does not say (before Linux 5.3, or netlink forbidden).
std::optional<uid_t> AbstractSocketOwner(const std::string& name);

} // namespace lnx
