/*
 * Queues requests for a picture of the screen and serves them together in endFrame from the render
 * server's target, telling each caller through its callback whether its file was written.
 */
#include "platform/render/ScreenCapture.h"

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"

namespace game {

ScreenCapture& ScreenCapture::get() { return Engine::current().system<ScreenCapture>(); }

void ScreenCapture::request(std::filesystem::path file, Done done) {
    requests_.push_back({std::move(file), std::move(done)});
}

void ScreenCapture::endFrame() {
    if (requests_.empty()) return;
    std::vector<Request> serving;
    // Emptied before the loop, so a callback that calls request() queues for the next endFrame
    // instead of growing the vector being walked.
    serving.swap(requests_);
    RenderDevice* target = RenderServer::get().target();
    for (Request& r : serving) {
        bool written = false;
        if (!target) {
            Log::warning("No picture of the screen for {}: nothing is drawn in this run", r.file.string());
        } else {
            // Written beside the file and moved over it, so a reader never sees half a picture.
            std::filesystem::path part = r.file;
            // Appends to the whole name: shot.png becomes shot.png.part in the same folder.
            part += ".part";
            std::error_code ec;
            written = target->savePng(part.string());
            if (written) std::filesystem::rename(part, r.file, ec);
            if (!written || ec) {
                std::filesystem::remove(part, ec);
                Log::error("The picture of the screen could not be written to {}", r.file.string());
                // After a failed rename written is still true, and remove has overwritten ec.
                written = false;
            }
        }
        if (r.done) r.done(written);
    }
}

} // namespace game
