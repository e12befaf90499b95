// quenmar-host.exe, the real host program, run as a process of its own from the folder of the
// test (where the DLLs lie), with what it prints collected.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wintest {

struct HostRun {
    DWORD exit_code = 0xFFFFFFFF;
    std::string output;
};

// Runs the host with `args` and the extra environment variables. `while_running`, when given,
// runs on this thread once the process has started (it may drive the host's windows, given the
// process id). The host gets a minute in all.
inline HostRun RunHost(const std::string& args,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       const std::function<void(DWORD process_id)>& while_running = {}) {
    for (const auto& [name, value] : env) SetEnvironmentVariableA(name.c_str(), value.c_str());
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    CreatePipe(&read, &write, &sa, 0);
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    si.hStdError = write;
    PROCESS_INFORMATION pi{};
    std::string command = "quenmar-host.exe " + args;
    HostRun run;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                       &pi)) {
        CloseHandle(write);
        // The output is read while the caller drives the host, so that a full pipe never
        // blocks it.
        std::thread reader([&] {
            char buffer[512];
            DWORD got = 0;
            while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got > 0)
                run.output.append(buffer, got);
        });
        // A host that hangs (a box nobody answers) is ended after a minute, which also frees
        // a caller blocked in a message to one of its windows.
        std::thread watchdog([&] {
            if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0)
                TerminateProcess(pi.hProcess, 0xFFFFFFFF);
        });
        if (while_running) while_running(pi.dwProcessId);
        watchdog.join();
        reader.join();
        GetExitCodeProcess(pi.hProcess, &run.exit_code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    } else {
        CloseHandle(write);
    }
    CloseHandle(read);
    for (const auto& [name, value] : env) SetEnvironmentVariableA(name.c_str(), nullptr);
    return run;
}

}  // namespace wintest
