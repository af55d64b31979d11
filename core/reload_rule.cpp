/*
 * Decides from a read's result, and the file news seen during it, whether to show, read again,
 * wait or keep the picture. It also gives the message for a kept picture.
 */
#include "core/reload_rule.h"

ReloadStep after_read(StateRead read, FileNews during_read)
{
    // Bytes read while someone wrote may mix two saves: never shown, whatever they hold.
    if (during_read.finished) return ReloadStep::read_again;
    // A change without a finished write means a writer is still at work.
    if (during_read.changed) return ReloadStep::wait_for_writer;
    return read == StateRead::taken ? ReloadStep::show : ReloadStep::keep_and_say;
}

// A change of attributes alone calls for a read only after the last read was refused.
bool read_due(FileNews news, bool last_read_refused) { return news.finished || (news.attributes && last_read_refused); }

std::string_view kept_message(StateRead read)
{
    switch (read) {
    case StateRead::missing: return "Missing, picture kept";
    case StateRead::unreadable: return "Unreadable, picture kept";
    case StateRead::too_short: return "Too short, picture kept";
    case StateRead::taken: break;
    }
    return "";
}
