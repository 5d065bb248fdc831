#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/cancel_signal.h"
#include "platform/tcp_socket.h"

// The most an Orbitpack file may hold: the largest of the maker's files with a wide margin. A
// server (or a file) that announces more is refused rather than believed.
inline constexpr uint64_t kMaxOrbitpackBytes = 4u << 20;

// Where a link points, split: "http://user:password@host:port/path".
struct OrbitpackLink {
    // The host part without the credentials, as the request's Host field names it.
    std::string hostField;
    std::string host;
    uint16_t port = 80;
    std::string path;
    std::optional<std::string> credentials;
};

// False for a link without a path, or with a port that is no port.
bool ParseOrbitpackLink(const std::string& link, OrbitpackLink& parts);

// One HTTP download on a thread of its own, so that neither a slow connection nor a slow server
// holds the user-interface thread. Stop ends every wait of it at once; destroying it stops it and
// waits for its thread, which then ends without delay.
class COrbitpackDownload {
public:
    explicit COrbitpackDownload(OrbitpackLink link);
    ~COrbitpackDownload();
    COrbitpackDownload(const COrbitpackDownload&) = delete;
    COrbitpackDownload& operator=(const COrbitpackDownload&) = delete;

    // False when the thread cannot be created.
    bool Start();
    void Stop() { stop.Raise(); }
    // Once true, Error and Data hold the outcome.
    bool Ended() const { return ended.load(std::memory_order_acquire); }
    // Empty when the file arrived whole; else the log line that tells why not.
    const std::u16string& Error() const { return error; }
    std::vector<uint8_t>& Data() { return data; }
    // Bytes of the reply so far, header included; from any thread.
    uint64_t BytesReceived() const { return socket.BytesReceived(); }

private:
    void Run();
    std::u16string Fetch();

    const OrbitpackLink link;
    platform::CCancelSignal stop;
    platform::CTcpSocket socket{&stop};
    std::vector<uint8_t> data;
    std::u16string error;
    std::atomic<bool> ended{false};
    std::thread thread;
};
