// A drag from another program, spoken in the X drag-and-drop protocol as a
// file manager speaks it, onto one window at one point:
//
//   vantiro-dragsource WINDOW X Y LIST [TYPE]
//
// WINDOW is the target's X window id, X and Y a point in it, LIST a file
// whose bytes are offered as TYPE (default text/uri-list). The drag enters
// and moves five times over the point, then drops there if the target took
// it, or leaves. Every request for the offered bytes is answered, whenever
// it comes. It prints, one line each, with milliseconds since its start:
//
//   entered T waited W accepted|refused    the target's first answer
//   moved T waited W accepted|refused      its answer to each later move
//   asked T                                 each request for the bytes
//   dropped T                               the drop was sent
//   finished T waited W accepted|refused    the target's answer to the drop
//
// W is how long the target took to answer: how long it did not respond.
// Exit status 0 when the drag ran to its end, 1 on a bad argument or when
// the target did not answer in time.
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int AnswerTimeoutMs = 30000;
constexpr int Moves = 5;
constexpr uint32_t XdndVersion = 5;

template<typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

class DragSource
{
public:
    DragSource(xcb_connection_t *c, xcb_window_t target, std::string bytes, const std::string &type)
        : m_c(c)
        , m_target(target)
        , m_bytes(std::move(bytes))
        , m_start(Clock::now())
    {
        m_type = atom(type);
        for (const char *name : {"XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop",
                                 "XdndFinished", "XdndSelection", "XdndActionCopy", "TARGETS"})
            m_atoms.push_back(atom(name));
        m_window = xcb_generate_id(c);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        m_root = screen->root;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, m_window, a(XdndSelection), XCB_CURRENT_TIME);
        xcb_flush(c);
    }

    // Runs the whole drag at (x, y) of the target; false when it broke off.
    bool run(int16_t x, int16_t y)
    {
        auto translated = XcbReply<xcb_translate_coordinates_reply_t>(
            xcb_translate_coordinates_reply(
                m_c, xcb_translate_coordinates(m_c, m_target, m_root, x, y), nullptr),
            &std::free);
        if (!translated)
            return fail("the target window is gone");
        const uint32_t point =
            uint32_t(uint16_t(translated->dst_x)) << 16 | uint16_t(translated->dst_y);

        send(a(XdndEnter), {m_window, XdndVersion << 24, m_type, 0, 0});
        bool accepted = false;
        for (int move = 0; move <= Moves; ++move) {
            const double sent = now();
            send(a(XdndPosition), {m_window, 0, point, XCB_CURRENT_TIME, a(XdndActionCopy)});
            const std::optional<xcb_client_message_event_t> status = answer(a(XdndStatus));
            if (!status)
                return fail("no answer to the drag's movement");
            accepted = status->data.data32[1] & 1;
            report(move == 0 ? "entered" : "moved", sent, accepted);
        }
        if (!accepted) {
            send(a(XdndLeave), {m_window, 0, 0, 0, 0});
            return true;
        }
        const double sent = now();
        send(a(XdndDrop), {m_window, 0, XCB_CURRENT_TIME, 0, 0});
        std::printf("dropped %.2f\n", sent);
        const std::optional<xcb_client_message_event_t> finished = answer(a(XdndFinished));
        if (!finished)
            return fail("no answer to the drop");
        report("finished", sent, finished->data.data32[1] & 1);
        return true;
    }

private:
    enum Atom {
        XdndEnter,
        XdndPosition,
        XdndStatus,
        XdndLeave,
        XdndDrop,
        XdndFinished,
        XdndSelection,
        XdndActionCopy,
        TARGETS
    };
    xcb_atom_t a(Atom which) const { return m_atoms[which]; }

    xcb_atom_t atom(const std::string &name)
    {
        auto reply = XcbReply<xcb_intern_atom_reply_t>(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(name.size()), name.c_str()),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    double now() const
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
    }

    void report(const char *what, double sent, bool accepted) const
    {
        const double at = now();
        std::printf("%s %.2f waited %.2f %s\n", what, at, at - sent,
                    accepted ? "accepted" : "refused");
        std::fflush(stdout);
    }

    bool fail(const char *why) const
    {
        std::fprintf(stderr, "vantiro-dragsource: %s\n", why);
        return false;
    }

    void send(xcb_atom_t type, std::initializer_list<uint32_t> data)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_target;
        event.type = type;
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(m_c, 0, m_target, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_c);
    }

    // Waits for the target's client message of that type, answering requests
    // for the bytes meanwhile; nothing when the time is up.
    std::optional<xcb_client_message_event_t> answer(xcb_atom_t type)
    {
        const Clock::time_point deadline =
            Clock::now() + std::chrono::milliseconds(AnswerTimeoutMs);
        while (Clock::now() < deadline) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_c);
            if (!event) {
                if (xcb_connection_has_error(m_c))
                    return std::nullopt;
                pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
                poll(&fd, 1, 10);
                continue;
            }
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            switch (event->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST:
                serve(*reinterpret_cast<xcb_selection_request_event_t *>(event));
                break;
            case XCB_CLIENT_MESSAGE: {
                const auto &message = *reinterpret_cast<xcb_client_message_event_t *>(event);
                if (message.type == type)
                    return message;
                break;
            }
            default:
                break;
            }
        }
        return std::nullopt;
    }

    void serve(const xcb_selection_request_event_t &request)
    {
        xcb_atom_t property = request.property ? request.property : request.target;
        if (request.selection != a(XdndSelection)) {
            property = XCB_ATOM_NONE;
        } else if (request.target == m_type) {
            std::printf("asked %.2f\n", now());
            std::fflush(stdout);
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, property, m_type, 8,
                                uint32_t(m_bytes.size()), m_bytes.data());
        } else if (request.target == a(TARGETS)) {
            const xcb_atom_t targets[] = {a(TARGETS), m_type};
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, 2, targets);
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(m_c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&notify));
        xcb_flush(m_c);
    }

    xcb_connection_t *m_c;
    xcb_window_t m_target;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_window = XCB_NONE;
    std::string m_bytes;
    xcb_atom_t m_type = XCB_ATOM_NONE;
    std::vector<xcb_atom_t> m_atoms;
    Clock::time_point m_start;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5 || argc > 6) {
        std::fprintf(stderr, "usage: %s WINDOW X Y LIST [TYPE]\n", argv[0]);
        return 1;
    }
    std::ifstream list(argv[4], std::ios::binary);
    if (!list) {
        std::fprintf(stderr, "vantiro-dragsource: cannot read %s\n", argv[4]);
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "vantiro-dragsource: no X server\n");
        return 1;
    }
    // Lets a long list go over in one property.
    if (bytes.size() / 4 + 64 > xcb_get_maximum_request_length(c)) {
        std::fprintf(stderr, "vantiro-dragsource: the list is too long for one request\n");
        return 1;
    }
    DragSource source(c, xcb_window_t(std::strtoul(argv[1], nullptr, 0)), std::move(bytes),
                      argc == 6 ? argv[5] : "text/uri-list");
    const bool ran = source.run(int16_t(std::atoi(argv[2])), int16_t(std::atoi(argv[3])));
    xcb_disconnect(c);
    return ran ? 0 : 1;
}
