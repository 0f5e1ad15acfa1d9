#pragma once

#include <exception>
#include <string_view>

#include "year_query.h"

namespace zelqua {

// The boundary of an event handler: a window toolkit must not be unwound by a
// C++ exception, so whatever the handler throws ends here, handed to report
// as a UTF-8 message.
template <typename Handler, typename Report>
void CatchAtHandlerBoundary(Handler&& handler, Report&& report) {
    try {
        handler();
    } catch (const ConversionError& error) {
        report(std::string_view(error.Message()));
    } catch (const std::exception& error) {
        report(std::string_view(error.what()));
    } catch (...) {
        report(std::string_view("Unknown error"));
    }
}

}  // namespace zelqua
