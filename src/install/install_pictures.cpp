/*
 * Draws each missing picture into a framebuffer in memory and saves it as a PCX file, going
 * through a table that pairs file names with drawing functions.
 */
#include "install/install_pictures.h"

#include "core/show_picture.h"
#include "install/name_taken.h"
#include "install/picture_screens.h"
#include "platform/pcx/pcx_writer.h"

#include <array>
#include <stdexcept>

namespace qvn {

namespace {

struct PictureFile {
    const char* name;
    void (*draw)(Framebuffer&);
};

constexpr std::array<PictureFile, 3> PictureFiles = {{
    {StartPicture, drawStartPicture},
    {MainMenuPicture, drawMainMenuPicture},
    {WaitPicture, drawWaitPicture},
}};

} // namespace

std::vector<std::string> installPictures(const std::filesystem::path& dir) {
    std::vector<std::string> created;
    for (const PictureFile& picture : PictureFiles) {
        const std::filesystem::path path = dir / picture.name;
        // The check is made per picture, so a run after a failure skips the names already present
        // and goes on with the others.
        if (nameTaken(path)) continue;
        // Each picture starts on a new framebuffer, so nothing of the one before shows through.
        Framebuffer screen;
        picture.draw(screen);
        if (!writePcxFile(path.string(), screen)) throw std::runtime_error("cannot write " + path.string());
        created.emplace_back(picture.name);
    }
    return created;
}

} // namespace qvn
