#pragma once
// An attack, decay, sustain, release envelope. The release always ends at exactly zero, so a
// note never stops with a click.

namespace Tools
{

class Envelope
{
public:
    /** times in seconds; decay is the time constant of the fall toward the sustain level */
    Envelope(float attack, float decay, float sustain, float release);

    /** the level t seconds after the note starts, for a note held `held` seconds */
    float At(float t, float held) const;
    /** seconds until the note held `held` seconds is silent */
    float Length(float held) const { return held + _release; }

private:
    float Holding(float t) const;

    float _attack;
    float _decay;
    float _sustain;
    float _release;
};

} // namespace Tools
