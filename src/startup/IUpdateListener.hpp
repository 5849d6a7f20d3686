/*
 * Callback interface through which an updater reports the course of a check to its listener. It
 * keeps no state and gives no default bodies, so an implementer must define even the callbacks it
 * ignores.
 */
#pragma once

#include <string>

namespace cw {

// What the updater reports while it checks for, downloads and verifies updates.
class IUpdateListener {
public:
    // Lets an implementer be deleted through this interface.
    virtual ~IUpdateListener() = default;
    virtual void OnPassUpdate() = 0;
    virtual void OnFindMainUpdate(const std::string& info) = 0;
    virtual void OnFindPatchUpdate(const std::string& info, float size) = 0;
    virtual void OnPatchDownloadProgress(const std::string& patchName, float currentProgress,
                                         int currentPatch, int totalPatch) = 0;
    virtual void OnPatchDownloadFail(const std::string& error) = 0;
    virtual void OnPatchDownloadFinish() = 0;
    virtual void OnVerifyStart() = 0;
    virtual void OnVerifyFail() = 0;
    virtual void OnVerifySuccess() = 0;
    virtual void OnError(const std::string& error) = 0;
};

} // namespace cw
