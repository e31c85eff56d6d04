/*
 * Runs HTTP fetches into memory or a file, one worker thread per job. The worker fills the job's
 * result and sets finished last; beginFrame then takes finished jobs off the list, joins their
 * threads and calls the callbacks on its own thread. The mutex guards only the job list, while the
 * two atomic flags carry completion and cancellation between threads. A job must stay on the list
 * or in a local copy until its thread is joined, because the worker holds a plain pointer to it.
 */
#include "platform/services/WebClient.h"

#include "platform/services/CurlLibrary.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

struct WebClient::Job {
    std::string url;
    std::filesystem::path file; // empty: into memory
    size_t maxBytes = 0;
    Done done;
    std::thread worker;
    std::atomic<bool> finished{false};
    std::atomic<bool> cancelled{false};
    Result result;
    // Counted apart from the body, which stays empty when the data goes to a file.
    size_t received = 0;
    std::ofstream out;
};

WebClient& WebClient::get() { return Engine::current().system<WebClient>(); }

// Destroying a job whose thread is still joinable would terminate the program, so the threads are
// joined here.
WebClient::~WebClient() { cancelAll(); }

bool WebClient::fetchable(const std::string& url) {
    std::string l = url.substr(0, 8);
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

void WebClient::fetch(const std::string& url, Done done, size_t maxBytes) {
    auto job = std::make_shared<Job>();
    job->url = url;
    job->maxBytes = maxBytes;
    job->done = std::move(done);
    start(std::move(job));
}

void WebClient::download(const std::string& url, std::filesystem::path file, Done done, size_t maxBytes) {
    auto job = std::make_shared<Job>();
    job->url = url;
    job->file = std::move(file);
    job->maxBytes = maxBytes;
    job->done = std::move(done);
    start(std::move(job));
}

// Includes jobs that have finished but wait for beginFrame to deliver them.
int WebClient::inFlight() const {
    std::lock_guard lock(mutex_);
    return int(jobs_.size());
}

void WebClient::start(std::shared_ptr<Job> job) {
    if (!fetchable(job->url)) {
        Log::warning("Not fetched: '{}' is not an http(s) address", job->url.substr(0, 200));
        job->result.error = "not an http(s) address";
        // A refused address becomes a finished job without a thread, so its callback comes from
        // beginFrame like the others and not from inside this call.
        job->finished = true;
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        return;
    }
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl::lib().global_init(CURL_GLOBAL_DEFAULT); });
    Job* j = job.get();
    j->worker = std::thread([j] {
        std::filesystem::path part = j->file;
        if (!j->file.empty()) {
            // Data gathers in a neighbour such as "map.zip.part" and takes the real name only
            // after a full transfer, so a failed download leaves an existing target as it was.
            part += ".part";
            std::error_code ec;
            std::filesystem::create_directories(j->file.parent_path(), ec);
            j->out.open(part, std::ios::binary | std::ios::trunc);
            if (!j->out) {
                j->result.error = "cannot write " + part.string();
                j->finished = true;
                return;
            }
        }
        CURL* c = curl::lib().easy_init();
        if (!c) {
            j->result.error = "no HTTP client";
            j->finished = true;
            return;
        }
        char err[CURL_ERROR_SIZE] = {};
        // The plus turns the lambda into a plain function pointer, the form libcurl's C interface
        // needs.
        auto write = +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* job = static_cast<Job*>(user);
            size_t n = size * count;
            // With a limit of 100 and 90 received, a block of 20 is refused whole, while one of 10
            // still fits.
            if (job->cancelled || job->received + n > job->maxBytes) return 0; // aborts the transfer
            job->received += n;
            if (job->out.is_open()) {
                job->out.write(data, std::streamsize(n));
                if (!job->out) return 0;
            } else {
                job->result.body.append(data, n);
            }
            return n;
        };
        auto progress = +[](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
            return static_cast<Job*>(user)->cancelled ? 1 : 0;
        };
        curl::lib().easy_setopt(c, CURLOPT_URL, j->url.c_str());
        curl::lib().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl::lib().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl::lib().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl::lib().easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
        curl::lib().easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
        // Two minutes for the whole transfer, including the ten seconds allowed for connecting.
        curl::lib().easy_setopt(c, CURLOPT_TIMEOUT_MS, 120000L);
        curl::lib().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl::lib().easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        curl::lib().easy_setopt(c, CURLOPT_ERRORBUFFER, err);
        curl::lib().easy_setopt(c, CURLOPT_WRITEFUNCTION, write);
        curl::lib().easy_setopt(c, CURLOPT_WRITEDATA, j);
        curl::lib().easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl::lib().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
        curl::lib().easy_setopt(c, CURLOPT_XFERINFODATA, j);
        CURLcode rc = curl::lib().easy_perform(c);
        curl::lib().easy_cleanup(c);
        // Closed before the rename or removal below, as some systems refuse to move or delete an
        // open file.
        if (j->out.is_open()) j->out.close();
        std::error_code ec;
        // Checked first, because a cancelled transfer usually fails in libcurl too; one cancelled
        // just after completing is also dropped, not moved into place.
        if (j->cancelled) {
            j->result.error = "cancelled";
        } else if (rc != CURLE_OK) {
            j->result.error = j->received > j->maxBytes ? "too large" : (err[0] ? err : curl::lib().easy_strerror(rc));
        } else if (!j->file.empty()) {
            std::filesystem::rename(part, j->file, ec);
            if (ec) j->result.error = "cannot move the download into place: " + ec.message();
            else j->result.file = j->file;
        }
        if (!j->result.error.empty() && !j->file.empty()) std::filesystem::remove(part, ec);
        j->result.ok = j->result.error.empty();
        // Must stay the last step: once beginFrame sees the flag it reads the result without a
        // lock.
        j->finished = true;
    });
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

void WebClient::beginFrame() {
    std::vector<std::shared_ptr<Job>> done;
    {
        std::lock_guard lock(mutex_);
        // Running jobs move to the front and finished ones to the back, each group in its old
        // order. From A running, B finished, C running, D finished, the callbacks go to B and then
        // D.
        auto split = std::stable_partition(jobs_.begin(), jobs_.end(), [](const auto& j) { return !j->finished; });
        done.assign(split, jobs_.end());
        jobs_.erase(split, jobs_.end());
    }
    // The lock is released by now, so a callback may start another fetch or ask inFlight without a
    // deadlock.
    for (auto& j : done) {
        if (j->worker.joinable()) j->worker.join();
        if (!j->result.ok) Log::warning("Download of {} failed: {}", j->url.substr(0, 200), j->result.error);
        if (j->done) j->done(j->result);
    }
}

void WebClient::cancelAll() {
    std::vector<std::shared_ptr<Job>> all;
    {
        std::lock_guard lock(mutex_);
        // Emptying the list means beginFrame never sees these jobs, so their callbacks are not
        // called.
        all.swap(jobs_);
    }
    // All jobs are flagged before the first join, so they wind down together and the wait is not
    // one shutdown after another.
    for (auto& j : all) j->cancelled = true;
    for (auto& j : all)
        if (j->worker.joinable()) j->worker.join();
}

} // namespace game
