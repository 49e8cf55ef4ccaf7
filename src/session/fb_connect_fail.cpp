/*
 * Both buttons hide the failure window; `Login` also logs the retry and starts another Facebook
 * sign-in when a login manager exists.
 */
#include "session/fb_connect_fail.h"

#include "session/analyst.h"
#include "session/login_manager.h"

namespace sr {

void FbConnectFail::Login() {
    Analyst::LogLoading("FbConnectReLogin");
    LoginManager::Hide(LoginManager::UiFbConnectFail);
    if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
}

void FbConnectFail::Close() {
    LoginManager::Hide(LoginManager::UiFbConnectFail);
}

}  // namespace sr
