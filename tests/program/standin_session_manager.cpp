// A session manager for tests, enough of one for a single client: it listens on a local ICE
// socket, prints "address <SESSION_MANAGER value>", accepts the client and reports what it does
// ("registered", "save-done 1", "closed"), and sends it what standard input asks for, one word
// a line: "checkpoint" (a save without shut-down), "logout" (a save with shut-down), "die".
// It ends when standard input does.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

SmsConn client = nullptr;
IceConn clientIce = nullptr;

void report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Only clients on this machine's own socket are let in, without any authentication.
Bool localOnly(char* hostName) {
    return hostName != nullptr && std::strncmp(hostName, "local/", 6) == 0;
}

Status registerClient(SmsConn conn, SmPointer, char* previousId) {
    char* id = SmsGenerateClientID(conn);
    std::string given = id != nullptr ? id : "1fragdeck-standin";
    std::free(id);
    std::free(previousId);
    SmsRegisterClientReply(conn, given.data());
    // A new client is asked for its first state at once, as the protocol wants.
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    report("registered");
    return 1;
}

void interactRequest(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}

void interactDone(SmsConn, SmPointer, Bool) {}

void saveRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void phase2Request(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}

void saveDone(SmsConn, SmPointer, Bool success) {
    report(std::string("save-done ") + (success ? "1" : "0"));
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    client = nullptr;
    clientIce = nullptr;
    report("closed");
}

void setProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) {
        std::free(names[i]);
    }
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

Status newClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    client = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveRequest;
    callbacks->save_yourself_phase2_request.callback = phase2Request;
    callbacks->save_yourself_done.callback = saveDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

// The local listener's network id; the others (tcp) are not handed out.
std::string localAddress(int count, IceListenObj* listeners) {
    for (int i = 0; i < count; ++i) {
        char* id = IceGetListenConnectionString(listeners[i]);
        const std::string text = id != nullptr ? id : "";
        std::free(id);
        if (text.rfind("local/", 0) == 0) {
            return text;
        }
    }
    return {};
}

void command(const std::string& word) {
    if (client == nullptr) {
        report("no-client");
    } else if (word == "checkpoint") {
        SmsSaveYourself(client, SmSaveBoth, False, SmInteractStyleNone, False);
    } else if (word == "logout") {
        SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
    } else if (word == "die") {
        SmsDie(client);
    } else {
        report("unknown " + word);
    }
}

// Reads whole lines from standard input; false at its end.
bool readCommands() {
    static std::string pending;
    char chunk[256];
    const ssize_t n = ::read(0, chunk, sizeof chunk);
    if (n <= 0) {
        return false;
    }
    pending.append(chunk, static_cast<size_t>(n));
    for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        command(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

void accept(IceListenObj listener) {
    IceAcceptStatus status;
    IceConn conn = IceAcceptConnection(listener, &status);
    if (conn == nullptr || status != IceAcceptSuccess) {
        return;
    }
    while (IceConnectionStatus(conn) == IceConnectPending) {
        if (IceProcessMessages(conn, nullptr, nullptr) != IceProcessMessagesSuccess) {
            IceCloseConnection(conn);
            return;
        }
    }
    if (IceConnectionStatus(conn) != IceConnectAccepted) {
        IceCloseConnection(conn);
        return;
    }
    clientIce = conn;
}

// One round of the client's messages; a connection that broke (the client was killed) ends
// as a closed one does.
void serveClient() {
    IceConn ice = clientIce;
    if (ice == nullptr || IceProcessMessages(ice, nullptr, nullptr) == IceProcessMessagesSuccess ||
        clientIce != ice) {
        return;
    }
    if (client != nullptr) {
        SmsCleanUp(client);
    }
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    client = nullptr;
    clientIce = nullptr;
    report("closed");
}

}  // namespace

int main() {
    // A client that goes away mid-message must not take the manager with it: the library's own
    // handlers would end the process.
    std::signal(SIGPIPE, SIG_IGN);
    IceSetIOErrorHandler([](IceConn) {});
    IceSetErrorHandler([](IceConn, Bool, int, unsigned long, int, int, IcePointer) {});
    char error[256] = {};
    if (!SmsInitialize("fragdeck-tests", "1", newClient, nullptr, localOnly, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], localOnly);
    }
    const std::string address = localAddress(count, listeners);
    if (address.empty()) {
        std::fprintf(stderr, "no local ICE listener\n");
        return 1;
    }
    report("address " + address);

    for (;;) {
        std::vector<pollfd> watched = {{0, POLLIN, 0}};
        for (int i = 0; i < count; ++i) {
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        }
        if (clientIce != nullptr) {
            watched.push_back({IceConnectionNumber(clientIce), POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            continue;
        }
        if (watched[0].revents != 0 && !readCommands()) {
            break;
        }
        for (int i = 0; i < count; ++i) {
            if (watched[static_cast<size_t>(i) + 1].revents != 0) {
                accept(listeners[i]);
            }
        }
        if (watched.size() > static_cast<size_t>(count) + 1 && watched.back().revents != 0) {
            serveClient();
        }
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
