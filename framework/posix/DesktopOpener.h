#pragma once

#include <chrono>
#include <functional>
#include <string>

// Hands a URL to the desktop's opener (xdg-open), which starts the browser
// or whatever program the desktop opens such addresses with.
//
// The opener runs apart from the program (in a session of its own, so that
// closing the program never takes the browser with it). Its exit status is
// awaited for at most `bound`: the opener counts as failed when it cannot
// be started or ends within the bound with a status other than 0; as
// started when it ends with 0 or still runs when the bound is reached (a
// browser it started in the foreground keeps it running). `whileWaiting`
// runs now and then during the wait, so that the window stays painted.
bool OpenWithDesktop(const std::string& opener, const std::string& url,
                     std::chrono::milliseconds bound, const std::function<void()>& whileWaiting);
