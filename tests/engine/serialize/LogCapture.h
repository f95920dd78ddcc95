#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Collects what the log sink prints while it lives (the sink writes to standard output).
class LogCapture {
public:
    LogCapture() { ::testing::internal::CaptureStdout(); }
    // Whatever was captured is shown again when the test has failed, failure messages included.
    ~LogCapture() {
        Text();
        if (::testing::Test::HasFailure())
            std::printf("%s", m_Text.c_str());
    }
    const std::string& Text() {
        if (!m_Taken) {
            m_Text = ::testing::internal::GetCapturedStdout();
            m_Taken = true;
        }
        return m_Text;
    }
    bool Contains(const std::string& part) { return Text().find(part) != std::string::npos; }
    size_t Count(const std::string& part) {
        size_t count = 0;
        for (size_t at = Text().find(part); at != std::string::npos; at = m_Text.find(part, at + 1))
            ++count;
        return count;
    }

private:
    std::string m_Text;
    bool m_Taken = false;
};
