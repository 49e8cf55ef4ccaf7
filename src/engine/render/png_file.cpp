/*
 * Wraps the picture's bytes in an SDL surface and lets SDL_image encode them to disk.
 */
#include "engine/render/png_file.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace sr {

void SavePng(const PixelImage& image, const std::filesystem::path& path) {
    if (image.Empty()) throw std::invalid_argument("no picture to write to " + path.string());
    // The surface borrows the pixels without copying them, so the image must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error(std::string("cannot hold a picture: ") + SDL_GetError());
    const int result = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the result is checked, so the throw below leaks nothing.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

}  // namespace sr
