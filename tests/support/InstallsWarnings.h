#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// What the installs log warns (and, apart, tells) while this lives. Qt takes a plain function as message
// handler, so the one collecting instance is found through a static.
class InstallsWarnings {
public:
    InstallsWarnings() : m_previous(qInstallMessageHandler(&record)) { s_current = this; }
    ~InstallsWarnings() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    InstallsWarnings(const InstallsWarnings&) = delete;
    InstallsWarnings& operator=(const InstallsWarnings&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool mention(const std::string& text) const { return mentions(m_lines, text); }
    bool infoMentions(const std::string& text) const { return mentions(m_infos, text); }

private:
    static bool mentions(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!s_current || !context.category || std::strcmp(context.category, "oxbrindle.installs") != 0)
            return;
        if (type == QtWarningMsg)
            s_current->m_lines.push_back(message.toStdString());
        else if (type == QtInfoMsg)
            s_current->m_infos.push_back(message.toStdString());
    }

    static inline InstallsWarnings* s_current = nullptr;
    QtMessageHandler m_previous;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_infos;
};
