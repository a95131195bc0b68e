/*
 * Hands play and stop requests to the player, which SFXPlayer's constructor sets; without one, a
 * request ends in an error line.
 */
#include "services/SFXConfig.h"

#include "engine/core/Log.h"
#include "services/SFXPlayer.h"

namespace Services
{

void SFXConfig::Play()
{
    if (m_Player == nullptr)
    {
        Engine::Log::Error("Add SFX Player to {0} config, please!", _name);
        return;
    }
    m_Player->Play(this);
}

void SFXConfig::Stop()
{
    if (m_Player == nullptr)
    {
        Engine::Log::Error("Add SFX Player to {0} config, please!", _name);
        return;
    }
    m_Player->Stop(this);
}

} // namespace Services
