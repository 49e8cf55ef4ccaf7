/*
 * Hands protoc's plugin protocol over to one SurfaceGenerator, whose result becomes the exit code.
 */
#include <google/protobuf/compiler/plugin.h>

#include "surface_generator.h"

int main(int argc, char* argv[]) {
    sr::tools::SurfaceGenerator generator;
    return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
