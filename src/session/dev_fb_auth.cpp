/*
 * Passes the button's press on to a live login manager.
 */
#include "session/dev_fb_auth.h"

#include "session/login_manager.h"

namespace sr {

void DevFBAuth::AuthFB() {
    if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
}

}  // namespace sr
