/*
 * Asks the kernel who owns an abstract Unix socket name by taking a sock_diag netlink dump of
 * every Unix socket in the namespace. AbstractSocketOwner sends one dump request and reads the
 * replies until the kernel reports done or an error. Each socket's message goes to Read, which
 * takes the socket's name and user id from its attributes. The first socket whose name matches,
 * leading zero byte included, supplies the answer.
 */
#include "platform/linux/socketowner.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace lnx {

namespace {

// The header and body go out as one message, so nlmsg_len is the size of the whole struct.
struct Request {
    nlmsghdr header;
    unix_diag_req body;
};

// The name and owner of one socket from the dump; false when it is not ours to look at.
bool Read(const nlmsghdr* msg, std::string& name, std::optional<uid_t>& uid) {
    const auto* diag = static_cast<const unix_diag_msg*>(NLMSG_DATA(msg));
    // The bytes left for attributes after the fixed unix_diag_msg; a negative count means a short
    // message, which is rejected.
    int left = static_cast<int>(msg->nlmsg_len) - static_cast<int>(NLMSG_LENGTH(sizeof *diag));
    if (left < 0) return false;
    for (const auto* attr = reinterpret_cast<const rtattr*>(diag + 1); RTA_OK(attr, left);
         attr = RTA_NEXT(attr, left)) {
        const auto* data = static_cast<const char*>(RTA_DATA(attr));
        const std::size_t size = RTA_PAYLOAD(attr);
        if (attr->rta_type == UNIX_DIAG_NAME) name.assign(data, size);
        // The size is checked before copying, and memcpy avoids assuming the attribute data is
        // aligned for a 32-bit read.
        if (attr->rta_type == UNIX_DIAG_UID && size >= sizeof(std::uint32_t)) {
            std::uint32_t id;
            std::memcpy(&id, data, sizeof id);
            uid = id;
        }
    }
    return true;
}

} // namespace

std::optional<uid_t> AbstractSocketOwner(const std::string& name) {
    const int fd = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0) return std::nullopt;
    Request request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.body.sdiag_family = AF_UNIX;
    request.body.udiag_states = ~0u; // bound, listening or not
    request.body.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    std::optional<uid_t> owner;
    if (sendto(fd, &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) ==
        static_cast<ssize_t>(sizeof request)) {
        const std::string wanted = std::string(1, '\0') + name; // the kernel gives the leading zero
        std::vector<char> buf(32768);
        // Repeats across reads until an NLMSG_DONE or NLMSG_ERROR message arrives; EINTR retries,
        // and a failed or empty read ends it.
        for (bool done = false; !done;) {
            ssize_t n = recv(fd, buf.data(), buf.size(), 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            int left = static_cast<int>(n);
            for (const auto* msg = reinterpret_cast<const nlmsghdr*>(buf.data()); NLMSG_OK(msg, left);
                 msg = NLMSG_NEXT(msg, left)) {
                if (msg->nlmsg_type == NLMSG_DONE || msg->nlmsg_type == NLMSG_ERROR) {
                    done = true;
                    break;
                }
                std::string found;
                std::optional<uid_t> uid;
                // After a match, the remaining messages are still read so that the dump is
                // drained.
                if (!owner && Read(msg, found, uid) && found == wanted) owner = uid;
            }
        }
    }
    close(fd);
    return owner;
}

} // namespace lnx
